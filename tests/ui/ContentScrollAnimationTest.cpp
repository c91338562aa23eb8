/*
 * Drives a marquee that slides a content rect through a show area and wraps it from one end of its
 * range to the other. The tests build the pair with Make, step frames of known length and compare
 * the results with hand-worked numbers. Measuring and moving both happen inside a stepped frame,
 * so a change to a size or to the content shows only after the next StepFrames. The expected
 * positions rest on a speed of 300 units per second, which no test sets, so another default speed
 * would change them.
 */
#include "ui/ContentScrollAnimation.h"

#include <cmath>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Make stores what it built in area, content and text, so these refer to the latest marquee alone.
// A test that calls Make in a loop destroys the old area and steps one frame before building the
// next.
class ContentScrollAnimationTest : public uitest_support::UIFixture {
protected:
    // A show area with the content inside it (anchored at the area's centre), the marquee beside.
    Ref<ContentScrollAnimation> Make(Vector2 areaSize, Vector2 contentSize, ScrollbarDirection direction,
                                     float offset = 0, Vector2 contentPivot = {0.5f, 0.5f}) {
        area = Rect("ShowArea", Root(), {0, 0}, areaSize);
        content = Rect("Content", *area, {0, 0}, contentSize);
        content->SetPivot(contentPivot);
        text = content->gameObject().AddComponent<Text>();
        // Well above the limit for a content 30 high, so a test can tell whether the component
        // lowered the size.
        text->fontSize = 40;
        auto m = area->gameObject().AddComponent<ContentScrollAnimation>();
        m->showArea = area;
        m->content = content;
        m->direction = direction;
        m->addtionOffset = offset;
        return m;
    }
    Ref<RectTransform> area, content;
    Ref<Text> text;
};

TEST_F(ContentScrollAnimationTest, EachDirectionMovesAlongItsAxisAtItsSpeed) {
    struct Case {
        ScrollbarDirection direction;
        Vector2 step;  // per 0.1 s
    };
    for (Case c : {Case{ScrollbarDirection::LeftToRight, {30, 0}}, Case{ScrollbarDirection::RightToLeft, {-30, 0}},
                   Case{ScrollbarDirection::BottomToTop, {0, 30}}, Case{ScrollbarDirection::TopToBottom, {0, -30}}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        auto m = Make({200, 100}, {120, 40}, c.direction, 10);
        // One frame is enough both to measure and to move: nothing is stepped before it, yet the
        // content is a full step along.
        StepFrames(1, 0.1f);
        EXPECT_TRUE(m->readyToMove);
        EXPECT_EQ(content->anchoredPosition(), c.step);
        EXPECT_EQ(m->nowContentPosition, c.step);
        // Half of area and content along the axis, plus the offset.
        const float half = c.step.x != 0 ? 10 + (200 + 120) / 2.0f : 10 + (100 + 40) / 2.0f;
        // That is 10 + 160 = 170 for the horizontal directions and 10 + 70 = 80 for the vertical
        // ones, the same whichever way the content runs.
        EXPECT_EQ(m->moveRange, Vector2(-half, half));
        Destroy(&area->gameObject());
        StepFrames(1);
    }
}

TEST_F(ContentScrollAnimationTest, ContentWiderThanItsAreaTravelsTheWholeRangeAndWraps) {
    auto m = Make({200, 50}, {400, 40}, ScrollbarDirection::LeftToRight);
    float highest = 0;
    // Ten steps of 30 end right on the limit, which still counts as inside; only the step beyond
    // it wraps.
    for (int i = 0; i < 10; ++i) {
        StepFrames(1, 0.1f);
        highest = std::max(highest, content->anchoredPosition().x);
    }
    EXPECT_FLOAT_EQ(highest, 300);  // (200 + 400) / 2: wholly outside on the right
    StepFrames(1, 0.1f);            // 330 is past the end: back by the range of 600
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -270);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    // Many ranges in one frame still land inside it.
    StepFrames(1, 9.0f);  // -270 + 2700 = 2430, back by four ranges
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 30);
    m->direction = ScrollbarDirection::RightToLeft;
    // The direction changed on a running marquee, so its move settings are worked out again before
    // the next step.
    m->UpdateMoveConfig();
    StepFrames(1, 1.5f);  // 30 - 450 = -420, past the start: forward by one range
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 180);
}

TEST_F(ContentScrollAnimationTest, ASizeChangeIsMeasuredOnTheNextFrame) {
    auto m = Make({200, 50}, {100, 40}, ScrollbarDirection::LeftToRight);
    StepFrames(1, 0.1f);
    EXPECT_EQ(m->moveRange, Vector2(-150, 150));
    content->SetSizeDelta({500, 40});
    // Setting the size measures nothing by itself: the old range stands until a frame runs, then
    // (200 + 500) / 2 gives 350.
    EXPECT_EQ(m->moveRange, Vector2(-150, 150));
    StepFrames(1, 0.1f);
    EXPECT_EQ(m->moveRange, Vector2(-350, 350));
    area->SetSizeDelta({300, 50});
    StepFrames(1, 0.1f);
    EXPECT_EQ(m->moveRange, Vector2(-400, 400));
    // Moving on in the new range: 90 now, 330 after 0.8 s more, never wrapped at 150.
    StepFrames(8, 0.1f);
    // Three frames made 90 and eight more add 240. Under the first range, 180 would have gone back
    // by 300 to -120.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 330);
}

TEST_F(ContentScrollAnimationTest, AHorizontalTextIsKeptWithinTheContentsHeight) {
    struct Case {
        const char* name;
        ScrollbarDirection direction;
        bool bestFit;
        int fontSize;  // from 40, content 30 high: limit 26.7
    };
    // Only a horizontal marquee whose text does not size itself is limited, and the limit is cut
    // down to a whole size, 26.7 to 26.
    const Case cases[] = {
        {"horizontal", ScrollbarDirection::RightToLeft, false, 26},
        {"vertical", ScrollbarDirection::BottomToTop, false, 40},
        {"sizes itself to fit", ScrollbarDirection::LeftToRight, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Make({200, 100}, {300, 30}, c.direction);
        text->resizeTextForBestFit = c.bestFit;
        StepFrames(1);
        EXPECT_EQ(text->fontSize, c.fontSize);
        Destroy(&area->gameObject());
        StepFrames(1);
    }
    // A small font is left alone, and a content that changes is checked again.
    auto m = Make({200, 100}, {300, 30}, ScrollbarDirection::LeftToRight);
    text->fontSize = 20;
    StepFrames(1);
    EXPECT_EQ(text->fontSize, 20);
    auto other = Rect("Other", *area, {0, 0}, {300, 10});
    auto otherText = other->gameObject().AddComponent<Text>();
    otherText->fontSize = 20;
    m->content = other;
    StepFrames(1);  // a new size: measured again, with the other text
    // A third of the height gives a third of the limit, about 8.9, which becomes 8 and not 9.
    EXPECT_EQ(otherText->fontSize, 8);
    EXPECT_EQ(m->preCheckContentText, otherText);
}

TEST_F(ContentScrollAnimationTest, TheContentIsCentredOnItsPivotKeepingItsSize) {
    // Starts with the pivot in a corner, so the component has to move it to the centre.
    auto m = Make({200, 50}, {100, 40}, ScrollbarDirection::LeftToRight, 0, {0, 1});
    StepFrames(1, 0.1f);
    EXPECT_EQ(content->pivot(), ContentScrollAnimation::centerPivot);
    EXPECT_EQ(content->rect().size(), Vector2(100, 40));
}

TEST_F(ContentScrollAnimationTest, ScaledTimeStandsStillAtTimeScaleZero) {
    auto m = Make({200, 50}, {100, 40}, ScrollbarDirection::LeftToRight);
    // Set explicitly both ways, so the test does not depend on the default.
    m->ignoreTimeScale = false;
    Time::SetTimeScale(0);
    StepFrames(3, 0.1f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    m->ignoreTimeScale = true;
    StepFrames(1, 0.1f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(30, 0));
}

TEST_F(ContentScrollAnimationTest, AnEmptyRangeStaysWhereItIs) {
    auto m = Make({0, 0}, {0, 0}, ScrollbarDirection::LeftToRight);
    content->SetAnchoredPosition({5, 7});
    StepFrames(3, 0.1f);
    EXPECT_TRUE(m->readyToMove);
    EXPECT_EQ(m->moveRange, Vector2(0, 0));
    // The range has length 0, and a wrap that divided by it would give NaN; the position must come
    // through unchanged on both axes.
    EXPECT_TRUE(std::isfinite(content->anchoredPosition().x));
    EXPECT_EQ(content->anchoredPosition(), Vector2(5, 7));
}

}  // namespace
