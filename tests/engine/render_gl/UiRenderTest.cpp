// The canvas toolkit and the sprite kit drawn on screen.
#include <gtest/gtest.h>

#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render_gl/RenderFixture.h"

using namespace engine;
using rendertest::Near;

namespace {

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kBlack(0, 0, 0, 255),
    kWhite(255, 255, 255, 255);

// Gives each test a black camera view and an empty canvas. Tests build a scene with Rect and
// Panel, step a frame so that changes are drawn, and then read single pixels. Coordinates count
// from the lower-left corner, so without a scaler a rectangle's numbers can be compared directly
// with pixel positions.
class UiRenderTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before anything is built.
        if (IsSkipped()) return;
        MakeCamera("Camera", {0, 0, -10}, Color::black());
        canvasObject = SceneObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // SetUp adds only the Canvas itself, so this relies on the canvas object having a
    // RectTransform by then; the result is dereferenced without a check.
    RectTransform& Root() { return *canvasObject->GetComponent<RectTransform>(); }
    // A rectangle anchored at the parent's lower-left corner, pivot at its own lower-left.
    Ref<RectTransform> Rect(const char* name, RectTransform& parent, Vector2 pos, Vector2 size) {
        auto o = SceneObject::Create(name);
        o->transform().SetParent(&parent.transform(), false);
        auto r = o->AddComponent<RectTransform>();
        // With both anchors on the same point nothing stretches with the parent, so the size delta
        // is the whole size and the anchored position is the offset of the lower-left corner.
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return r;
    }
    // Returns the image rather than its rectangle; tests reach the rectangle through
    // rectTransform() when they move or resize the panel.
    Ref<Image> Panel(const char* name, RectTransform& parent, Vector2 pos, Vector2 size, Color c) {
        auto img = Rect(name, parent, pos, size)->gameObject().AddComponent<Image>();
        img->color = c;
        return img;
    }
    // Counts matching pixels with x1 and y1 excluded. The wide default tolerance lets letter
    // pixels count that are slightly blended with what lies behind them.
    int CountNear(Color32 c, int x0, int y0, int x1, int y1, int tolerance = 60) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Near(Pixel(x, y), c, tolerance)) ++n;
        return n;
    }
    Ref<SceneObject> canvasObject;
    Ref<Canvas> canvas;
};

TEST_F(UiRenderTest, AButtonIsDrawnWhereItsRectangleSays) {
    // The button spans x 20 to 60 and y 10 to 30. The points read below lie two or three pixels to
    // either side of those edges, which keeps them off the boundary and out of the label's middle.
    auto button = Panel("Button", Root(), {20, 10}, {40, 20}, Color::red());
    auto labelRect = Rect("Label", button->rectTransform(), {0, 0}, {40, 20});
    auto label = labelRect->gameObject().AddComponent<Text>();
    label->text = "GO";
    label->fontSize = 14;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white();
    StepFrames(1);
    // Inside the button, away from the label's letters: red; just outside: the camera's black.
    EXPECT_TRUE(Near(Pixel(22, 12), kRed));
    EXPECT_TRUE(Near(Pixel(57, 27), kRed));
    EXPECT_TRUE(Near(Pixel(18, 12), kBlack));
    EXPECT_TRUE(Near(Pixel(62, 27), kBlack));
    EXPECT_TRUE(Near(Pixel(40, 32), kBlack));
    // The label's letters are white pixels inside the button's middle, none elsewhere.
    EXPECT_GT(CountNear(kWhite, 30, 13, 50, 27), 8);
    EXPECT_EQ(CountNear(kWhite, 0, 0, kW, 10), 0);
    // Moving the rectangle moves the drawing.
    button->rectTransform().SetAnchoredPosition({80, 40});
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(22, 12), kBlack));
    EXPECT_TRUE(Near(Pixel(82, 42), kRed));
}

// Back covers 10 to 60 both ways and front covers x 30 to 80, y 30 to 60, so the pixel at (40, 40)
// lies in both and shows whichever is drawn last.
TEST_F(UiRenderTest, HierarchyOrderTintsGroupsAndHiddenObjects) {
    auto back = Panel("Back", Root(), {10, 10}, {50, 50}, Color::red());
    auto front = Panel("Front", Root(), {30, 30}, {50, 30}, Color::blue());
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(40, 40), kBlue));  // later siblings draw on top
    front->rectTransform().transform().SetAsFirstSibling();
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(40, 40), kRed));
    back->color = Color(1, 0, 0, 0.5f);
    StepFrames(1);
    // Half-transparent red over opaque blue gives 0.5 * 255, about 128, of each. The tolerance is
    // tight so that a wrong blend cannot pass.
    EXPECT_TRUE(Near(Pixel(40, 40), Color32(128, 0, 128, 255), 4));
    // Opaque again, so that the group's alpha alone can explain the next result.
    back->color = Color::red();
    auto group = back->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0;
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(40, 40), kBlue));
    // The group is made visible again first, so that blue in the next frame can only come from the
    // inactive object.
    group->alpha = 1;
    back->gameObject().SetActive(false);
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(40, 40), kBlue));
    // Only the component is switched off here, while its object stays active. With back still
    // inactive, nothing is left but the camera's background.
    front->SetEnabled(false);
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(40, 40), kBlack));
}

TEST_F(UiRenderTest, MasksClipWhatIsBelowThem) {
    auto viewport = Rect("Viewport", Root(), {20, 20}, {40, 20});
    auto mask = viewport->gameObject().AddComponent<RectMask2D>();
    // Offset by -10 from the viewport's corner, the content spans x 10 to 110 and y 10 to 70,
    // while the mask spans x 20 to 60 and y 20 to 40. The black points below are therefore inside
    // the content and outside the mask.
    auto content = Panel("Content", *viewport, {-10, -10}, {100, 60}, Color::green());
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(30, 30), kGreen));
    EXPECT_TRUE(Near(Pixel(15, 30), kBlack));  // content reaches here, the mask does not
    EXPECT_TRUE(Near(Pixel(70, 30), kBlack));
    EXPECT_TRUE(Near(Pixel(30, 45), kBlack));
    mask->SetEnabled(false);
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(15, 30), kGreen));
    // A Mask whose own graphic is hidden clips too, and draws nothing itself.
    auto m = viewport->gameObject().AddComponent<Mask>();
    auto maskImage = viewport->gameObject().AddComponent<Image>();
    maskImage->color = Color::white();
    m->showMaskGraphic = false;
    // The content now covers just 20 to 30 both ways. That leaves (50, 30) inside the viewport but
    // off the content, where only the mask's own graphic could show.
    content->rectTransform().SetSizeDelta({10, 10});
    content->rectTransform().SetAnchoredPosition({0, 0});
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(25, 25), kGreen));
    EXPECT_TRUE(Near(Pixel(50, 30), kBlack));
    m->showMaskGraphic = true;
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(50, 30), kWhite));
}

TEST_F(UiRenderTest, FilledImagesShowTheirFillAmount) {
    auto bar = Panel("Bar", Root(), {20, 20}, {80, 20}, Color::green());
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // The bar runs from x 20 to 100, so a quarter ends at 40 and three quarters at 80. The points
    // read lie five pixels or more from those ends.
    bar->fillAmount = 0.25f;
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(25, 30), kGreen));
    EXPECT_TRUE(Near(Pixel(45, 30), kBlack));
    bar->fillAmount = 0.75f;
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(75, 30), kGreen));
    EXPECT_TRUE(Near(Pixel(85, 30), kBlack));
}

TEST_F(UiRenderTest, SpritesShowTheirPartOfTheSheet) {
    auto tex = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32);
    // Two texels are enlarged to many pixels; point filtering keeps the red neighbour from
    // bleeding into the blue part.
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Color::red());
    tex->SetPixel(1, 0, Color::blue());
    tex->Apply();
    // The sprite's rectangle is in texels: one wide, starting at x 1, which is the blue one. The
    // type is written with its namespace because plain Rect names the fixture's helper in here.
    Sprites::Register(Sprites::Create(tex, engine::Rect(1, 0, 1, 1), {0.5f, 0.5f}, "BlueDot"));
    // White leaves the texture's colours as they are.
    auto img = Panel("Icon", Root(), {20, 20}, {30, 30}, Color::white());
    img->sprite = Sprites::Find("BlueDot");
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(35, 35), kBlue));
    // The colour tints the picture.
    img->color = Color(0, 0, 0.5f, 1);
    StepFrames(1);
    // Colours multiply: full blue times 0.5 is about 128.
    EXPECT_TRUE(Near(Pixel(35, 35), Color32(0, 0, 128, 255), 3));
}

TEST_F(UiRenderTest, TheCanvasScalerScalesTheLayoutToTheScreen) {
    auto scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // Half the reference resolution each way, so the panel's upper-right corner must fall on the
    // middle of the screen. The points read are three pixels to either side of it.
    auto img = Panel("Half", Root(), {0, 0}, {640, 360}, Color::red());
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(kW / 2 - 3, kH / 2 - 3), kRed));
    EXPECT_TRUE(Near(Pixel(kW / 2 + 3, kH / 2 + 3), kBlack));
}

TEST_F(UiRenderTest, TheSpriteKitDrawsThroughItsCameraOverTheCanvas) {
    auto camObj = SceneObject::Create("UICamera");
    auto cam = camObj->AddComponent<SpriteCamera>();
    cam->orthographicSize = 3.6f;  // 7.2 units over 72 pixels: 10 pixels a unit
    camObj->transform().SetPosition({0, 0, -10});
    // Covers the whole canvas, so a sprite can only be seen if it is drawn over the canvas.
    Panel("Under", Root(), {0, 0}, {kW, kH}, Color::blue());
    auto spriteObj = SceneObject::Create("Dot");
    spriteObj->transform().SetPosition({2, 1, 0});
    auto sr = spriteObj->AddComponent<SpriteRenderer>();
    sr->SetSprite("SomethingNoSheetHas");  // a flat-colour unit square
    sr->color = Color::green();
    StepFrames(1);
    // The sprite's centre at (2, 1) is 20 pixels right of and 10 above the middle. One unit is 10
    // pixels, so the square ends 5 pixels from its centre and an offset of 27 is already past it.
    EXPECT_TRUE(Near(Pixel(kW / 2 + 20, kH / 2 + 10), kGreen));
    EXPECT_TRUE(Near(Pixel(kW / 2 + 27, kH / 2 + 10), kBlue));
    // Sorting order puts a second sprite below or above.
    auto other = SceneObject::Create("Other");
    // The same place and depth as the green square, so that only the sorting order can decide
    // which one shows.
    other->transform().SetPosition({2, 1, 0});
    auto sr2 = other->AddComponent<SpriteRenderer>();
    sr2->SetSprite("AlsoUnknown");
    sr2->color = Color::red();
    sr2->sortingOrder = -1;
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(kW / 2 + 20, kH / 2 + 10), kGreen));
    sr2->sortingOrder = 1;
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(kW / 2 + 20, kH / 2 + 10), kRed));
    // Text meshes draw letters around their anchor.
    auto textObj = SceneObject::Create("Label");
    textObj->transform().SetPosition({-3, -2, 0});
    auto tm = textObj->AddComponent<TextMesh>();
    tm->text = "88";
    tm->fontSize = 200;  // 2 units a letter at characterSize 1
    tm->color = Color::white();
    StepFrames(1);
    // The anchor at (-3, -2) is 30 pixels left of and 20 below the middle; the counted area
    // reaches 15 pixels from it each way.
    EXPECT_GT(CountNear(kWhite, kW / 2 - 45, kH / 2 - 35, kW / 2 - 15, kH / 2 - 5), 20);
}

// A held sprite-kit button is drawn in its pressed tint, its face and label alike, and goes
// back to its own colours when let go.
TEST_F(UiRenderTest, AHeldSpriteKitButtonIsDrawnInItsPressedTint) {
    auto camObj = SceneObject::Create("UICamera");
    camObj->AddComponent<SpriteCamera>()->orthographicSize = 3.6f;
    camObj->transform().SetPosition({0, 0, -10});
    auto button = SceneObject::Create("Button");
    button->transform().SetPosition({2, 1, 0});
    button->AddComponent<UICollider>()->size = Vector3(2, 2, 0.2f);
    auto item = button->AddComponent<UIItem>();
    item->clickSound.clear();
    auto face = SceneObject::Create("Face");
    // The face is a child of the object that holds the collider and the item, so the tint has to
    // reach down the hierarchy. Scaled by 2, it is a 20-pixel square centred on the pixel read
    // below.
    face->transform().SetParent(&button->transform(), false);
    face->transform().SetLocalScale({2, 2, 1});
    auto sr = face->AddComponent<SpriteRenderer>();
    sr->SetSprite("NoSheetHasThis");
    sr->color = Color::green();
    StepFrames(1);
    const int x = kW / 2 + 20, y = kH / 2 + 10;
    EXPECT_TRUE(Near(Pixel(x, y), kGreen));
    spritetest::Press(*button);
    StepFrames(1);
    // The default pressed tint multiplies the face's own colour, bringing green from 255 down to
    // 200.
    EXPECT_TRUE(Near(Pixel(x, y), Color32(0, 200, 0, 255)));
    // Changed while the button is still held, so the tint must be read again after the press. Red
    // times green is zero in every channel, hence black.
    item->pressedColor = Color(1, 0, 0, 1);  // a scene's own pressed colour
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(x, y), kBlack));
    spritetest::Release();
    StepFrames(1);
    // Full green again shows that the face's own colour was kept apart from the tints and not
    // overwritten by them.
    EXPECT_TRUE(Near(Pixel(x, y), kGreen));
}

// Small text keeps every letter: each glyph of "Vehicle" leaves ink inside its own box, from
// 8 px up and at the sizes the help screen and the vehicle captions use, on a canvas and in the
// sprite kit.
TEST_F(UiRenderTest, SmallTextDrawsEveryLetterWithInk) {
    auto font = Font::Get();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    // Ink of each laid-out glyph, its box placed on screen at `origin` with `scale` pixels a unit.
    auto expectInk = [this](const TextLayoutResult& layout, Vector2 origin, float scale) {
        // A failed assertion leaves only this lambda. It also guards the letter lookup below,
        // which assumes one quad for each of the seven letters.
        ASSERT_EQ(layout.quads.size(), 7u);
        for (size_t i = 0; i < layout.quads.size(); ++i) {
            SCOPED_TRACE(std::string(1, "Vehicle"[i]));
            const engine::Rect q = layout.quads[i].position;
            int ink = 0;
            // The box is widened to whole pixels, down at the low edge and up at the high one, so
            // that a glyph lying between pixels is not cut off.
            for (int y = static_cast<int>(std::floor(origin.y + q.yMin() * scale));
                 y < static_cast<int>(std::ceil(origin.y + q.yMax() * scale)); ++y)
                for (int x = static_cast<int>(std::floor(origin.x + q.xMin() * scale));
                     x < static_cast<int>(std::ceil(origin.x + q.xMax() * scale)); ++x)
                    if (Pixel(x, y).r > 96) ++ink;
            // White on black makes the red channel a measure of brightness. Above 96 counts as
            // ink, so faint smoothing alone does not.
            EXPECT_GE(ink, 2) << "the letter left no ink";
        }
    };
    for (int size : {8, 9, 12}) {
        SCOPED_TRACE(testing::Message() << size << " px on a canvas");
        const Vector2 pos(10, 20);
        auto rt = Rect("Caption", Root(), pos, {100, 30});
        auto text = rt->gameObject().AddComponent<Text>();
        text->text = "Vehicle";
        text->fontSize = size;
        text->color = Color::white();
        StepFrames(1);
        TextStyle style;
        style.size = static_cast<float>(size);
        // The layout is computed afresh with the same size and the caption's own rectangle. That
        // rectangle starts at its lower-left pivot, so pos is the origin and one unit is one
        // pixel.
        expectInk(TextLayout::Layout(*font, "Vehicle", rt->rect(), style), pos, 1);
        // The old caption must be gone before the next size is drawn in the same place, or its ink
        // would count for the new letters.
        Destroy(&rt->gameObject());
        StepFrames(1);
    }
    // The sprite kit's camera shows 10 pixels a unit.
    auto camObj = SceneObject::Create("UICamera");
    camObj->AddComponent<SpriteCamera>()->orthographicSize = 3.6f;
    camObj->transform().SetPosition({0, 0, -10});
    for (int size : {8, 9, 12}) {
        SCOPED_TRACE(testing::Message() << size << " px in the sprite kit");
        auto o = SceneObject::Create("Caption");
        o->transform().SetPosition({-4, 0, 0});
        auto tm = o->AddComponent<TextMesh>();
        tm->text = "Vehicle";
        // For size 8 this is 80, which gives letters of 0.8 units, or 8 pixels through this
        // camera.
        tm->fontSize = size * 10;  // size / 10 units at characterSize 1
        tm->anchor = TextAnchor::MiddleLeft;
        tm->color = Color::white();
        StepFrames(1);
        TextStyle style;
        style.size = static_cast<float>(size) / 10;
        style.vAlign = TextVAlign::Middle;
        // The layout rectangle has no width, so the text must not be wrapped to it. Middle
        // alignment matches the mesh's anchor.
        style.wrap = false;
        // The mesh stands at x -4, 40 pixels left of the middle, and the layout's units are scaled
        // by 10 to pixels.
        expectInk(TextLayout::Layout(*font, "Vehicle", engine::Rect(0, 0, 0, 0), style), {kW / 2 - 40.0f, kH / 2.0f},
                  10);
        Destroy(o.get());
        StepFrames(1);
    }
}

}  // namespace
