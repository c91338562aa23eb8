/*
 * Checks where rectangles land on the screen and how anchors, pivot, position and size work
 * together. A test hangs rectangles under the fixture's 1280 x 720 canvas, changes them through
 * setters, a scaler, a parent, the plain transform or an asset file, then reads world corners or
 * the values back. Corners start at the lower left and run clockwise, so index 0 is the lower
 * left, 1 the upper left and 2 the upper right. Several tests read straight after a setter, with
 * no canvas pass between, so a setter has to place the rectangle at once.
 */
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public uitest_support::UIFixture {};

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInPixels) {
    Vector3 c[4];
    Root().GetWorldCorners(c);
    EXPECT_EQ(c[0], Vector3(0, 0, 0));
    EXPECT_EQ(c[2], Vector3(1280, 720, 0));
    EXPECT_EQ(Root().rect().size(), Vector2(1280, 720));
}

TEST_F(RectTransformTest, ScalerFactorShrinksTheCanvasUnits) {
    struct Case {
        ScaleMode mode;
        ScreenMatchMode match;
        float weight;
        float scale;
    };
    auto scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = Vector2(640, 480);  // screen is 2 x 1.5 of it
    // The screen is 2 times the reference in width and 1.5 times in height. Weight 0 takes the
    // width ratio, weight 1 the height ratio, and 0.5 their geometric mean, sqrt(2 * 1.5) =
    // sqrt(3), not the average 1.75. Expand takes the smaller ratio and Shrink the larger.
    for (auto c : {Case{ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
                   Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
                   Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1.5f},
                   Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(3.0f)},
                   Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1.5f},
                   Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 2}}) {
        SCOPED_TRACE(EnumName(c.match) + " " + std::to_string(c.weight));
        scaler->uiScaleMode = c.mode;
        scaler->screenMatchMode = c.match;
        scaler->matchWidthOrHeight = c.weight;
        // The settings above are plain field writes, so a canvas pass has to run before the new
        // factor can be read.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
        Vector3 corners[4];
        Root().GetWorldCorners(corners);
        EXPECT_EQ(corners[2], Vector3(1280, 720, 0));  // still the whole screen
        // The canvas keeps its pixels and changes its units: at factor 1.5 it is 1280 / 1.5, about
        // 853.3 units wide.
        EXPECT_NEAR(Root().rect().width, 1280 / c.scale, 1e-3);
    }
}

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Vector2 worldMin, worldMax;
    };
    // With both anchors at one point, size is the real size: in the second case the anchor is the
    // screen's upper left (0, 720), the pivot lands at (10, 700), and the rectangle runs from
    // there to (110, 650). With the anchors apart, size is added to the span between them: the
    // fourth case is 1280 - 40 = 1240 wide and 720 - 20 = 700 high.
    for (auto c : {
             Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335}, {690, 385}},
             Case{{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 650}, {110, 700}},
             Case{{1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 100}, {1080, 0}, {1280, 100}},
             Case{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {1260, 710}},  // stretched, inset
             Case{{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60}, {0, 30}, {1280, 90}},
         }) {
        auto r = Rect("r", Root(), c.pos, c.size);
        r->SetAnchorMin(c.anchorMin);
        r->SetAnchorMax(c.anchorMax);
        r->SetPivot(c.pivot);
        // Rect() set this position under centred anchors and pivot. It is set again last, so that
        // it is measured from the case's own anchors and pivot.
        r->SetAnchoredPosition(c.pos);
        Vector3 w[4];
        r->GetWorldCorners(w);
        EXPECT_EQ(w[0].xy(), c.worldMin);
        EXPECT_EQ(w[2].xy(), c.worldMax);
    }
}

TEST_F(RectTransformTest, ChildrenFollowAParentThatResizes) {
    auto parent = Rect("parent", Root(), {0, 0}, {400, 200});
    auto stretched = Rect("fill", *parent, {0, 0}, {0, 0});
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    auto topLeft = Rect("corner", *parent, {10, -10}, {20, 20}, {0, 1});
    // The parent's anchors coincide, so its size delta is its size. It grows about its centre
    // (640, 360), which puts the left edge at 340 and the top at 510.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(stretched->rect().size(), Vector2(600, 300));
    Vector3 w[4];
    topLeft->GetWorldCorners(w);
    EXPECT_EQ(w[1].xy(), Vector2(640 - 300 + 10 - 10, 360 + 150 - 10 + 10));  // stays at the corner
    EXPECT_EQ(topLeft->anchoredPosition(), Vector2(10, -10));
}

TEST_F(RectTransformTest, SizeAndEdgeHelpersMatchTheirDefinitions) {
    auto parent = Rect("parent", Root(), {0, 0}, {400, 200});
    auto r = Rect("r", *parent, {0, 0}, {50, 50});
    r->SetAnchorMin({0.25f, 0});
    r->SetAnchorMax({0.75f, 1});
    // The anchors span a quarter to three quarters of 400, which is 200 units, so a width of 120
    // needs a size delta of 120 - 200 = -80.
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 120);
    EXPECT_FLOAT_EQ(r->rect().width, 120);
    EXPECT_FLOAT_EQ(r->sizeDelta().x, -80);
    // Pinning to the top edge moves the y anchor to 1. The position is that of the pivot, half the
    // height below the inset: -(15 + 20) = -35.
    r->SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 40);
    EXPECT_EQ(r->anchorMin().y, 1);
    EXPECT_FLOAT_EQ(r->anchoredPosition().y, -15 - 40 * 0.5f);
    EXPECT_FLOAT_EQ(r->rect().height, 40);
    r->SetOffsetMin({5, 6});
    EXPECT_EQ(r->offsetMin(), Vector2(5, 6));
}

TEST_F(RectTransformTest, DirectTransformMovesReadBackAsAnchoredPosition) {
    auto r = Rect("r", Root(), {30, 40}, {10, 10});
    Vector3 lp = r->transform().localPosition();
    EXPECT_EQ(lp.xy(), Vector2(30, 40));
    // Moves the object without going through the rectangle, whose anchored position must follow.
    // The depth of 7 shows only in the 3D form.
    r->transform().SetLocalPosition(Vector3(50, 60, 7));
    EXPECT_EQ(r->anchoredPosition(), Vector2(50, 60));
    EXPECT_EQ(r->anchoredPosition3D(), Vector3(50, 60, 7));
    StepFrames(1);  // the canvas pass keeps the moved position
    EXPECT_EQ(r->transform().localPosition(), Vector3(50, 60, 7));
}

TEST_F(RectTransformTest, FieldsReadFromAnAssetFileAreApplied) {
    const Json file = Json::parse(R"({"objects": [{"$id": 1, "name": "Panel",
        "components": [{"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "sizeDelta": [200, 100], "anchoredPosition": [40, 30]},
                       {"$type": "Image", "sprite": "LightDot", "color": "#FF000080", "type": "Filled", "fillAmount": 0.25}]}]})");
    // The panel hangs under the root with anchors and pivot at the lower left, so its anchored
    // position (40, 30) is also its lower left corner in pixels.
    auto roots = assets::ReadTrees(file, *canvasObject->scene(), &Root().transform(), "test", true);
    ASSERT_EQ(roots.size(), 1u);
    auto rect = roots[0]->GetComponent<RectTransform>();
    auto image = roots[0]->GetComponent<Image>();
    ASSERT_TRUE(rect && image);
    Vector3 w[4];
    rect->GetWorldCorners(w);
    EXPECT_EQ(w[0].xy(), Vector2(40, 30));
    EXPECT_EQ(image->sprite.name, "LightDot");
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    // The last two hex digits of the colour are alpha: 80 is 128 of 255.
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-3);
}

}  // namespace

namespace {

// A rectangle asked to go (its component, the object staying) places nothing from then on: its
// children measure from their parent's origin, as under an object without a rectangle, in the
// pass and in a setter's own re-placing alike.
TEST_F(RectTransformTest, ARectangleBeingDestroyedNoLongerPlacesItsChildren) {
    auto panel = Rect("panel", Root(), {100, 50}, {400, 200});
    auto corner = Rect("corner", *panel, {0, 0}, {20, 20}, {1, 1});
    Canvas::ForceUpdateCanvases();
    // An anchor of (1, 1) lies half the panel's size from its centre: 400 / 2 and 200 / 2.
    EXPECT_EQ(corner->transform().localPosition().xy(), Vector2(200, 100));  // the panel's upper right
    Destroy(panel.get());
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(corner->transform().localPosition().xy(), Vector2(0, 0));
    EXPECT_EQ(corner->parentRect(), nullptr);
    corner->SetAnchoredPosition({5, 7});
    EXPECT_EQ(corner->transform().localPosition().xy(), Vector2(5, 7));
}

}  // namespace
