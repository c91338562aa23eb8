/*
 * Checks a vertical scroll view: its limits, its rubber band, its coasting and its link with a
 * scrollbar. Pointer drags, normalized positions or the bar move the content, and the tests read
 * its y position back. The content's pivot is at its top, so y is 0 at the top and 1000 - 400 =
 * 600 at the bottom, while the normalized position runs the other way, from 1 at the top to 0 at
 * the bottom.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// A vertical scroll view 400 x 400 at the screen centre with content 400 x 1000 anchored at its top.
class ScrollTest : public uitest_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        view = Panel("ScrollView", Root(), {0, 0}, {400, 400});
        content = Rect("Content", *view, {0, 0}, {400, 1000}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    float Y() { return content->anchoredPosition().y; }
    Ref<RectTransform> view, content;
    Ref<ScrollRect> scroll;
};

TEST_F(ScrollTest, ClampedViewStopsAtBothEnds) {
    scroll->movementType = MovementType::Clamped;
    scroll->inertia = false;
    uitest::Drag({640, 360}, {640, 200}, 8);  // pull down at the top
    EXPECT_FLOAT_EQ(Y(), 0);
    // The view covers y 160 to 560, so a drag has to start and end within that and one is too
    // short to reach the end. It makes ten steps of 38, the first of which only starts the drag: 9
    // * 38 = 342. The second would reach 684 and is held at 600.
    uitest::Drag({640, 170}, {640, 550}, 10);  // up, twice: stops at 1000 - 400
    EXPECT_NEAR(Y(), 342, 1e-3);
    uitest::Drag({640, 170}, {640, 550}, 10);
    EXPECT_FLOAT_EQ(Y(), 600);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, ElasticViewStretchesLessThanTheFingerAndSpringsBack) {
    scroll->movementType = MovementType::Elastic;
    scroll->inertia = false;
    // The pointer is driven by hand because the stretch has to be measured while it is still held
    // down.
    uitest::PointerDown({640, 400});
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        uitest::PointerMove({640, 400.0f - 20.0f * static_cast<float>(i)});
        StepFrames(1);
    }
    // 180 pixels past the top give a rubber band of (1 - 1 / (180 * 0.55 / 400 + 1)) * 400.
    const float expected = (1 - 1 / (180 * 0.55f / 400 + 1)) * 400;
    // The ten steps cover 200 pixels and the first starts the drag, leaving 180. The band gives
    // about 79.4 for them, negative because the content hangs below its top.
    EXPECT_NEAR(Y(), -expected, 0.01f);
    uitest::PointerUp();
    // The spring back has to work with inertia off.
    StepFrames(60);
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollTest, InertiaCarriesAFlickOnAndSlowsDown) {
    scroll->movementType = MovementType::Clamped;
    uitest::Drag({640, 200}, {640, 400}, 4);
    const float atRelease = Y();
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 1000);
    StepFrames(10);
    EXPECT_GT(Y(), atRelease + 50);
    EXPECT_LT(scroll->velocity().y, speed);
    // Long enough for the flick to come to rest. In a clamped view it may stop short of 600 but
    // not beyond it.
    StepFrames(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(Y(), 600);
}

TEST_F(ScrollTest, NormalizedPositionAndScrollbarFollowEachOther) {
    auto barObj = Rect("Bar", Root(), {300, 0}, {20, 400});
    auto handle = Rect("Handle", *barObj, {0, 0}, {0, 0});
    auto bar = barObj->gameObject().AddComponent<Scrollbar>();
    bar->direction = ScrollbarDirection::BottomToTop;
    bar->handleRect = handle;
    scroll->verticalScrollbar = bar;
    // The bar was assigned while the view was already enabled, so the view is switched off and on
    // to take it up.
    scroll->SetEnabled(false);
    scroll->SetEnabled(true);  // listens to the bar from now on
    StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    // The bar's size is the visible share of the content, 400 / 1000, and the handle takes that
    // share of the bar: 0.4 * 400 = 160.
    EXPECT_NEAR(bar->size(), 0.4f, 1e-5);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_NEAR(handle->rect().height, 160, 1e-3);

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 600, 1e-3);
    // The content moves at once, but the bar is read only after a frame has passed.
    StepFrames(1);
    EXPECT_NEAR(bar->value(), 0, 1e-5);

    bar->SetValue(0.5f);  // the bar drives the view
    // Half of the 600 units of travel, with no frame in between.
    EXPECT_NEAR(Y(), 300, 1e-3);
}

TEST_F(ScrollTest, TweeningTheBarOnUnscaledTimeScrollsWhilePaused) {
    auto barObj = Rect("Bar", Root(), {300, 0}, {20, 400});
    auto bar = barObj->gameObject().AddComponent<Scrollbar>();
    bar->direction = ScrollbarDirection::BottomToTop;
    scroll->verticalScrollbar = bar;
    scroll->SetEnabled(false);
    scroll->SetEnabled(true);
    // Runs before time stops, so that the bar has taken the view's position and the tween starts
    // from the top.
    StepFrames(1);
    Time::SetTimeScale(0);
    // SetUpdate(true) puts the tween on unscaled time. On scaled time it would stand still at
    // scale 0 and the content would stay at the top.
    tw::Value(*bar, 0, 0.5f).SetUpdate(true);
    StepFrames(40);
    EXPECT_NEAR(Y(), 600, 1e-2);
}

TEST_F(ScrollTest, ContentShorterThanTheViewReadsAsAtAnEnd) {
    // At 300 high in a view of 400 there is no distance to scroll, so the position reads 0 and a
    // drag moves nothing.
    content->SetSizeDelta({400, 300});
    scroll->movementType = MovementType::Clamped;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    uitest::Drag({640, 300}, {640, 500}, 5);
    EXPECT_FLOAT_EQ(Y(), 0);
}

}  // namespace
