// Which canvases the sprite kit draws over: those of sorting order 0 or less; a root canvas of a
// higher sorting order (a dialog over a sprite-kit screen) is drawn over the sprite kit.
#include <gtest/gtest.h>

#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render_gl/RenderFixture.h"

using namespace engine;
using rendertest::Near;

namespace {

class CanvasOverSpriteKitTest : public rendertest::RenderFixture {};

TEST_F(CanvasOverSpriteKitTest, OnlyACanvasSortedAboveZeroCoversTheSpriteKit) {
    MakeCamera("Camera", {0, 0, -10}, Color::black());
    auto camObj = SceneObject::Create("UICamera");
    camObj->AddComponent<SpriteCamera>()->orthographicSize = 3.6f;
    camObj->transform().SetPosition({0, 0, -10});
    auto spriteObj = SceneObject::Create("Screen");
    spriteObj->transform().SetLocalScale({20, 10, 1});
    auto sr = spriteObj->AddComponent<SpriteRenderer>();
    sr->SetSprite("NoSheetHasThis");  // a flat-colour square over the whole view
    sr->color = Color::green();

    auto canvasObject = SceneObject::Create("Dialog");
    auto canvas = canvasObject->AddComponent<Canvas>();
    auto panel = SceneObject::Create("Panel");
    panel->transform().SetParent(&canvasObject->transform(), false);
    auto rect = panel->AddComponent<RectTransform>();
    rect->SetSizeDelta({20, 20});
    panel->AddComponent<Image>()->color = Color::red();

    struct Case {
        int sortingOrder;
        Color32 centre;
    };
    for (const Case c :
         {Case{0, Color32(0, 255, 0, 255)}, Case{-2, Color32(0, 255, 0, 255)}, Case{1, Color32(255, 0, 0, 255)}}) {
        SCOPED_TRACE(c.sortingOrder);
        canvas->sortingOrder = c.sortingOrder;
        StepFrames(1);
        EXPECT_TRUE(Near(Centre(), c.centre));
        EXPECT_TRUE(Near(Pixel(kW / 2 + 20, kH / 2), Color32(0, 255, 0, 255))) << "the sprite kit around the panel";
    }
}

}  // namespace
