// Sprite-kit items tint what they draw by state: pressed while a finger holds them over the
// item, disabled while the item is off, normal otherwise; nested items tint their own parts.
#include <gtest/gtest.h>

#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class UIItemTintTest : public testing_support::EngineFixture {
protected:
    UIItemTintTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        App::SetScreenSize(1280, 720);
        auto cam = SceneObject::Create("UICamera");
        cam->transform().SetPosition(Vector3(0, 0, -10));
        cam->AddComponent<SpriteCamera>()->orthographicSize = 3.6f;
    }
    // A button with a face sprite below it, as the game's buttons are built.
    Ref<UIItem> Button(const char* name, Vector3 pos, Transform* parent = nullptr) {
        auto o = SceneObject::Create(name);
        if (parent) o->transform().SetParent(parent, false);
        o->transform().SetPosition(pos);
        o->AddComponent<UICollider>()->size = Vector3(1, 1, 0.2f);
        auto item = o->AddComponent<UIItem>();
        item->clickSound.clear();
        auto face = SceneObject::Create(std::string(name) + "Face");
        face->transform().SetParent(&o->transform(), false);
        face->AddComponent<SpriteRenderer>();
        return item;
    }
    static const SceneObject& Face(const Ref<UIItem>& item) { return item->transform().GetChild(0)->gameObject(); }
};

TEST_F(UIItemTintTest, AHeldItemTintsItsPartsAndALiftedOneReturns) {
    auto item = Button("Gas", {1, 0, 0});
    const Color normal = item->normalColor;
    EXPECT_EQ(normal, Color::white()) << "not pressed, the look of today";
    EXPECT_EQ(UIItem::TintOf(Face(item)), normal);

    spritetest::Press("Gas");
    ASSERT_TRUE(item->isPressed());
    EXPECT_EQ(UIItem::TintOf(Face(item)), item->pressedColor);
    EXPECT_NE(item->pressedColor, normal);
    // Sliding off while held lets it look released; coming back presses it again.
    spritetest::MoveTo({100, 100});
    EXPECT_EQ(UIItem::TintOf(Face(item)), normal);
    spritetest::MoveTo(spritetest::ScreenPointOf(item->gameObject()));
    EXPECT_EQ(UIItem::TintOf(Face(item)), item->pressedColor);
    spritetest::Release();
    EXPECT_EQ(UIItem::TintOf(Face(item)), normal);

    item->SetEnabled(false);
    EXPECT_EQ(UIItem::TintOf(Face(item)), item->disabledColor);
    item->SetEnabled(true);
    EXPECT_EQ(UIItem::TintOf(Face(item)), normal);
}

TEST_F(UIItemTintTest, TheNearestItemAboveDecidesAndOthersAreUntinted) {
    auto outer = Button("Panel", {-2, 0, 0});
    auto inner = Button("Close", {2, 0, 0}, &outer->transform());
    auto loose = SceneObject::Create("Loose");
    EXPECT_EQ(UIItem::TintOf(*loose), Color::white());

    spritetest::Press("Close");
    ASSERT_TRUE(inner->isPressed());
    EXPECT_EQ(UIItem::TintOf(Face(inner)), inner->pressedColor);
    EXPECT_EQ(UIItem::TintOf(Face(outer)), outer->normalColor) << "the panel is not held";
    spritetest::Release();
}

}  // namespace
