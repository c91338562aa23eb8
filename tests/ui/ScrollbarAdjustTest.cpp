/*
 * Checks a component that replaces a scrollbar's visible handle with a clone it places itself.
 * Make builds the bar and its handle first, because the reset looks for them, then runs a frame,
 * after which the clone and a thicker touch area exist. The link runs both ways: with no press the
 * clone is placed from the bar's value, and during a press the value comes from the pointer. Both
 * directions use the travel, the part of the bar's length that the handle leaves free, measured
 * from the centre.
 */
#include "ui/ScrollbarAdjust.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// A scrollbar at the screen centre: the bar, a sliding area filling it and the handle inside,
// with the adjuster found by the authoring reset. Horizontal bars are 400 x 40, vertical 40 x 400.
class ScrollbarAdjustTest : public uitest_support::UIFixture {
protected:
    // Overwrites the fixture's references on each call, so a test that loops has to destroy the
    // old bar before it calls again.
    void Make(ScrollbarDirection direction, float size, float value) {
        const bool vertical = direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
        barRect = Panel("Bar", Root(), {0, 0}, vertical ? Vector2(40, 400) : Vector2(400, 40));
        auto area = Rect("Sliding Area", *barRect, {0, 0}, {0, 0});
        // Stretched anchors and a zero size delta make the area exactly as large as the bar.
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({1, 1});
        handleRect = Rect("Handle", *area, {0, 0}, {0, 0});
        handleRect->gameObject().AddComponent<Image>();
        bar = barRect->gameObject().AddComponent<Scrollbar>();
        bar->handleRect = handleRect;
        bar->direction = direction;
        bar->SetSize(size);
        bar->SetValueWithoutNotify(value);
        adjust = barRect->gameObject().AddComponent<ScrollbarAdjust>();
        adjust->expandScrollBarAreaValue = 2;
        // Finds the scrollbar, handle and bar rectangle, which are assigned nowhere else here, so
        // the hierarchy must be complete by now.
        NotifyReset(*adjust);
        StepFrames(1);
    }
    // Measured from the bar's centre, so zero stands for value 0.5.
    Vector2 Clone() const { return adjust->targetCloneHandle->anchoredPosition(); }

    Ref<RectTransform> barRect, handleRect;
    Ref<Scrollbar> bar;
    Ref<ScrollbarAdjust> adjust;
};

TEST_F(ScrollbarAdjustTest, SetUpHidesTheHandleAndBuildsTheCloneAndTheTouchArea) {
    Make(ScrollbarDirection::LeftToRight, 0.25f, 0.5f);
    EXPECT_EQ(adjust->scrollbar.get(), bar.get());
    EXPECT_EQ(adjust->handle.get(), handleRect.get());
    EXPECT_EQ(adjust->scrollBarRect.get(), barRect.get());
    // Just the image is off; the handle object stays, and the clone sits next to it under the same
    // parent.
    EXPECT_FALSE(handleRect->gameObject().GetComponent<Image>()->enabled());
    ASSERT_TRUE(adjust->expandArea);
    EXPECT_EQ(adjust->expandArea->gameObject().name, "ExpandScrollArea");
    EXPECT_EQ(adjust->expandArea->sizeDelta(), Vector2(400, 80));  // twice the bar's thickness
    auto areaImage = adjust->expandArea->gameObject().GetComponent<Image>();
    EXPECT_TRUE(areaImage->enabled());
    // Enabled but fully transparent, so the larger area doesn't show.
    EXPECT_FLOAT_EQ(areaImage->color.a, 0);
    ASSERT_TRUE(adjust->targetCloneHandle);
    EXPECT_EQ(adjust->targetCloneHandle->sizeDelta(), Vector2(100, 40));  // a quarter of the bar
    EXPECT_EQ(bar->targetGraphic.get(), adjust->targetCloneHandle->gameObject().GetComponent<Image>().get());
    EXPECT_EQ(adjust->targetCloneHandle->transform().parent(), handleRect->transform().parent());
}

TEST_F(ScrollbarAdjustTest, TheCloneFollowsTheValueInEveryDirection) {
    struct Case {
        ScrollbarDirection direction;
        Vector2 at;  // value 0.75, size 0.2: 0.25 * 0.8 * 400 = 80 from the centre
    };
    for (const Case& c : {Case{ScrollbarDirection::LeftToRight, {80, 0}}, Case{ScrollbarDirection::RightToLeft, {-80, 0}},
                          Case{ScrollbarDirection::BottomToTop, {0, 80}},
                          Case{ScrollbarDirection::TopToBottom, {0, -80}}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Make(c.direction, 0.2f, 0.75f);
        StepFrames(1);
        EXPECT_EQ(Clone(), c.at);
        // Removed at once, so the next direction starts without an old bar in the same place.
        DestroyImmediate(Ref<Object>(&barRect->gameObject()));
    }
}

TEST_F(ScrollbarAdjustTest, DraggingTheCloneDrivesTheValueAndStopsAtTheEnds) {
    struct Case {
        ScrollbarDirection direction;
        Vector2 press;  // from the bar's centre, screen pixels
        float value;
    };
    for (const Case& c : {Case{ScrollbarDirection::LeftToRight, {100, 0}, 0.8125f},  // 100 / 400 / 0.8 + 0.5
                          Case{ScrollbarDirection::LeftToRight, {190, 0}, 1},        // clamped to 160
                          Case{ScrollbarDirection::RightToLeft, {100, 0}, 0.1875f},
                          Case{ScrollbarDirection::BottomToTop, {0, -60}, 0.3125f},
                          Case{ScrollbarDirection::TopToBottom, {0, -60}, 0.6875f}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.direction) << " " << c.press.x << "," << c.press.y);
        // At value 0.5 the 80 pixel handle covers -40 to 40, so these presses land outside it and
        // the clone has to jump to the pointer.
        Make(c.direction, 0.2f, 0.5f);
        // The bar is at the screen centre, (640, 360). The pointer stays still after the press, so
        // holding it is enough to set the value.
        uitest::PointerDown(Vector2(640, 360) + c.press);
        StepFrames(2);
        EXPECT_TRUE(adjust->drag);
        EXPECT_NEAR(bar->value(), c.value, 1e-4);
        const Vector2 clone = Clone();
        EXPECT_FLOAT_EQ(bar->axis() == 0 ? clone.y : clone.x, 0);  // the other coordinate is 0
        uitest::PointerUp();
        StepFrames(1);
        EXPECT_FALSE(adjust->drag);
        // Letting go ends the drag but keeps the value it reached.
        EXPECT_NEAR(bar->value(), c.value, 1e-4);
        DestroyImmediate(Ref<Object>(&barRect->gameObject()));
    }
}

TEST_F(ScrollbarAdjustTest, AHandleFillingTheBarHasNoTravel) {
    // Size 1 leaves a travel of (1 - 1) * 400 = 0, which nothing can be divided by. OffsetValue
    // then answers 0.5, yet the press doesn't write that to the bar.
    Make(ScrollbarDirection::LeftToRight, 1, 0.3f);
    uitest::PointerDown({700, 360});
    StepFrames(2);
    EXPECT_FLOAT_EQ(bar->value(), 0.3f);  // left alone, never a NaN
    EXPECT_EQ(Clone(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(adjust->OffsetValue(50, 400), 0.5f);
    EXPECT_FLOAT_EQ(adjust->MaxOffsetValue(), 0);
    uitest::PointerUp();
    StepFrames(1);
    EXPECT_FALSE(std::isnan(bar->value()));
}

TEST_F(ScrollbarAdjustTest, OffsetFormulas) {
    Make(ScrollbarDirection::LeftToRight, 0.2f, 0.75f);
    // The clone's distance from the centre as a share of the bar: (0.75 - 0.5) * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(adjust->OffsetPercent(), 0.2f);
    // The way back, from distance to value: 80 / 400 / 0.8 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(adjust->OffsetValue(80, 400), 0.75f);
    EXPECT_FLOAT_EQ(adjust->OffsetValue(-160, 400), 0);
    // A bar of zero length gives the middle value instead of a division by zero.
    EXPECT_FLOAT_EQ(adjust->OffsetValue(10, 0), 0.5f);
    // Half the travel, (1 - 0.2) / 2. On a bar of 400 that is the 160 at which a drag stops.
    EXPECT_FLOAT_EQ(adjust->MaxOffsetValue(), 0.4f);
}

TEST_F(ScrollbarAdjustTest, MissingPartsSwitchItOff) {
    Make(ScrollbarDirection::LeftToRight, 0.2f, 0.5f);
    adjust->scrollBarRect = {};
    // The references are checked in the frame, so one lost after set-up is noticed too.
    StepFrames(1);
    EXPECT_FALSE(adjust->enabled());
}

}  // namespace
