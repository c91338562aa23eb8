/*
 * Tests the helper that watches how far a scroll view's content has been pulled, asks for more
 * items when it is held past the far end, and fades a scrollbar out after a while. The static
 * calculations behind it, such as position ranges, element counts and layout sizes, are checked
 * from tables of plain numbers. The live behaviour is checked by placing the content by hand and
 * stepping frames. Frames without a given length last about 1/60 s, so 30 of them make half a
 * second.
 */
#include "ui/ScrollRectAdjust.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// A horizontal list: a view 400 wide at the screen centre, its content 1000 wide anchored and
// pivoted on the view's left edge, range (-600, 0). The view does not spring back by itself.
class ScrollRectAdjustTest : public uitest_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        view = Panel("List", Root(), {0, 0}, {400, 300});
        content = Rect("Content", *view, {0, 0}, {1000, 300}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->inertia = false;
        // The tests place the content outside its range and need it to stay there, so the view
        // must not pull it back.
        scroll->movementType = MovementType::Unrestricted;
        adjust = view->gameObject().AddComponent<ScrollRectAdjust>();
        NotifyReset(*adjust);  // as the authoring tool adds it: finds the view and both rectangles
        adjust->requestMoreContensEvent.AddListener([this] { ++requests; });
    }
    Ref<RectTransform> view, content;
    Ref<ScrollRect> scroll;
    Ref<ScrollRectAdjust> adjust;
    int requests = 0;
};

// The near edges meet at pivot * content - anchor * view, and the far edges meet at that value
// plus view - content. For the top edge case that is 1000 - 400 = 600 and 600 - 600 = 0. Content
// smaller than the view gets the centred position for both ends: (400 - 300) / 2 = 50.
TEST(ScrollRectAdjustRangeTest, RangeFormulaAlongOneAxis) {
    struct Case {
        float view, content, anchorMin, anchorMax, pivot;
        Vector2 range;
        float free;
    };
    for (const Case& c : {
             Case{400, 1000, 0, 0, 0, {-600, 0}, 600},      // left edge, pivot left
             Case{400, 1000, 1, 1, 1, {0, 600}, 600},       // top edge, pivot top
             Case{400, 1000, 0.5f, 0.5f, 0.5f, {-300, 300}, 600},
             Case{400, 1000, 0, 1, 0, {-600, 0}, 600},      // stretched anchors
             Case{400, 300, 0, 0, 0, {50, 50}, 0},          // smaller than the view: one position
             Case{400, 400, 0, 0, 0, {0, 0}, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.content << " in " << c.view << " a " << c.anchorMin << ".."
                                        << c.anchorMax << " p " << c.pivot);
        Vector2 range;
        // Starts at -1 so that the expected free travel of 0 has to be written by the call and
        // cannot be a leftover.
        float f = -1, a = 0, p = 0;
        ScrollRectAdjust::GetPositionRange(range, f, a, p, c.view, c.content, c.anchorMin, c.anchorMax, c.pivot);
        EXPECT_EQ(range, c.range);
        EXPECT_FLOAT_EQ(f, c.free);
    }
}

// The margin itself still counts as inside: the lower limit is -600 - 10 = -610, so -611 is over
// and -610 is not. With checkMin false only the upper limit of 0 + 10 matters, which is why -700
// passes.
TEST(ScrollRectAdjustRangeTest, AnchorRangeCheckLooksAtTheAskedEnd) {
    struct Case {
        float position;
        bool checkMin, over;
    };
    // Range (-600, 0), margin 10.
    for (const Case& c : {Case{-611, true, true}, Case{-610, true, false}, Case{5, true, false},
                          Case{11, false, true}, Case{10, false, false}, Case{-700, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.position << (c.checkMin ? " min" : " max"));
        Vector2 range;
        float f, a, p;
        EXPECT_EQ(ScrollRectAdjust::CheckAnchorPositionRange(range, f, a, p, 400, 1000, 0, 0, 0, c.position, 10,
                                                              c.checkMin),
                  c.over);
    }
}

TEST_F(ScrollRectAdjustTest, PulledPastTheEndForLongEnoughAsksForMoreOncePerPull) {
    StepFrames(1);
    EXPECT_EQ(adjust->contentHorizontalPositionRange(), Vector2(-600, 0));
    content->SetAnchoredPosition({-615, 0});  // 15 past the end that shows the last games
    StepFrames(29);                           // just under 0.5 s
    // The state changes as soon as the content is past the margin, while the request waits for the
    // pull to last 0.5 s.
    EXPECT_TRUE(adjust->inOutRangeState);
    EXPECT_EQ(requests, 0);
    StepFrames(2);  // past 0.5 s
    EXPECT_EQ(requests, 1);
    // Two more seconds, four times the wait, so a timer that started over by itself would have
    // asked again.
    StepFrames(120);  // still held there: no second request
    EXPECT_EQ(requests, 1);
    content->SetAnchoredPosition({-600, 0});  // springs back
    // One frame back inside the range ends the pull, which is what allows another request.
    StepFrames(1);
    EXPECT_FALSE(adjust->inOutRangeState);
    content->SetAnchoredPosition({-615, 0});  // and is pulled again
    StepFrames(40);
    EXPECT_EQ(requests, 2);
}

TEST_F(ScrollRectAdjustTest, OnlyTheFarEndBeyondTheMarginCounts) {
    struct Case {
        float x;
        bool over;
    };
    // At 50 the content is well past the near end, whose limit is 10, yet it does not count: a
    // horizontal list asks for more only beyond -610.
    for (const Case& c : {Case{-610, false}, Case{-611, true}, Case{-300, false}, Case{50, false}}) {
        SCOPED_TRACE(c.x);
        content->SetAnchoredPosition({c.x, 0});
        // About 0.67 s, longer than the wait, so a position that counts also brings its one
        // request.
        StepFrames(40);
        EXPECT_EQ(adjust->inOutRangeState, c.over);
        EXPECT_EQ(requests, c.over ? 1 : 0);
        requests = 0;
        // Puts the content back inside for a frame to end the pull; otherwise the next position
        // could be taken as part of the same one.
        content->SetAnchoredPosition({0, 0});
        StepFrames(1);
    }
}

// The far end changes sides with the axis. Content hung from the top moves up to show its lower
// end, so y grows and the upper limit of 700 + 10 is the one that counts, where a horizontal list
// looks at the lower limit.
TEST_F(ScrollRectAdjustTest, AVerticalListCountsPullsPastItsLowerEnd) {
    scroll->horizontal = false;
    scroll->vertical = true;
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetPivot({0.5f, 1});
    // With both anchors at one point the size delta is the size itself, so the range runs to 1000
    // - 300 = 700.
    content->SetSizeDelta({400, 1000});
    struct Case {
        float y;
        bool over;
    };
    // A view 300 high: range (0, 700).
    for (const Case& c : {Case{711, true}, Case{710, false}, Case{-50, false}}) {
        SCOPED_TRACE(c.y);
        content->SetAnchoredPosition({0, c.y});
        StepFrames(1);
        EXPECT_EQ(adjust->contentVerticalPositionRange(), Vector2(0, 700));
        EXPECT_EQ(adjust->inOutRangeState, c.over);
    }
}

TEST_F(ScrollRectAdjustTest, AViewLargerThanItsContentHasOnePosition) {
    // 300 wide in 400, anchored and pivoted left: no free travel, and the one position is where
    // the content would stand centred (50); a short list resting on the left edge counts as
    // pulled past its end, so it asks for more.
    content->SetSizeDelta({300, 300});
    struct Case {
        float x;
        bool over;
    };
    // The margin of 10 applies to the single position as well: 50 - 10 = 40 is still inside and 39
    // is past the end.
    for (const Case& c : {Case{50, false}, Case{40, false}, Case{39, true}, Case{0, true}}) {
        SCOPED_TRACE(c.x);
        content->SetAnchoredPosition({c.x, 0});
        StepFrames(1);
        EXPECT_EQ(adjust->contentHorizontalPositionRange(), Vector2(50, 50));
        EXPECT_EQ(adjust->inOutRangeState, c.over);
    }
}

TEST_F(ScrollRectAdjustTest, TheScrollbarFadesDuringTheLastSecondAfterAReset) {
    auto barObject = Rect("Bar", Root(), {0, -200}, {400, 20});
    auto fader = barObject->gameObject().AddComponent<CanvasGroup>();
    adjust->autoHideScrollbarCanvasGroup = fader;
    // Starts the countdown. The values below fit a total of 5 s with the fade in the last one:
    // full at 3.9 s, half at 4.5 s and gone at 5 s.
    adjust->ResetAutoHideTimeLeft();
    struct Case {
        float at, alpha;
    };
    float now = 0;
    for (const Case& c : {Case{3.9f, 1}, Case{4.5f, 0.5f}, Case{5, 0}, Case{6, 0}}) {
        SCOPED_TRACE(c.at);
        // The step counts come to 78, 12, 10 and 20. They are rounded because a float quotient
        // such as 0.6 / 0.05 can land just below 12, and cutting it would lose a frame.
        StepFrames(static_cast<int>(std::lround((c.at - now) / 0.05f)), 0.05f);
        now = c.at;
        EXPECT_NEAR(fader->alpha, c.alpha, 1e-3);
    }
    // Once hidden, the component stops writing the alpha, so a value set from elsewhere stays
    // until the countdown is started again.
    fader->alpha = 0.7f;  // nothing changes it once the time is up
    StepFrames(5);
    EXPECT_FLOAT_EQ(fader->alpha, 0.7f);
}

TEST_F(ScrollRectAdjustTest, AFadeOfNoLengthHidesAtOnceWhenTheTimeIsUp) {
    auto fader = view->gameObject().AddComponent<CanvasGroup>();
    adjust->autoHideScrollbarCanvasGroup = fader;
    adjust->autoHideFadeTime = 0;
    adjust->autoHideScrollInterval = 1;
    adjust->ResetAutoHideTimeLeft();
    // 0.95 s, one frame short of the interval. With no fade length there is no ramp, so the alpha
    // must still be full here and zero two frames later.
    StepFrames(19, 0.05f);
    EXPECT_FLOAT_EQ(fader->alpha, 1);
    StepFrames(2, 0.05f);
    EXPECT_FLOAT_EQ(fader->alpha, 0);
}

TEST(ScrollRectAdjustLayoutTest, ElementCountsAndSizes) {
    // There is one space fewer than there are elements, so one spacing is added to the room before
    // dividing: (330 + 10) / 110 is a little over 3. The last argument is taken off first, so 340
    // less 10 gives the same count.
    EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(330, 100, 10, 0), 3);
    EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(340, 100, 10, 10), 3);
    EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(329, 100, 10, 0), 3);  // floor(339 / 110)
    // The exact fit: 3 * 100 + 2 * 10 = 320. One unit less holds only two.
    EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(320, 100, 10, 0), 3);
    EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(319, 100, 10, 0), 2);
    EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(50, 100, 10, 0), 0);
    // Elements and spaces of no room: no count at all rather than an infinity made whole.
    EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(300, 0, 0, 0), 0);
    EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(300, 100, -100, 0), 0);
    // 4 * 100 + 3 * 10 + 8 = 438; a single element has no spacing to add.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(4, 100, 10, 8), 438);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(1, 100, 10, 0), 100);
}

// Ten elements at three a line make four lines, and the value depends on the line alone, so
// indices 3 and 4 agree. The first line gives 0, the inner ones (line + 1) / 4, that is 0.5 and
// 0.75, and the last gives 1. A lone line counts as the last, an index past the end is held at 1,
// and no elements or no room per line give 0.
TEST(ScrollRectAdjustLayoutTest, NormalizedPositionOfAnElementsLine) {
    struct Case {
        int index, total, perLine;
        float value;
    };
    for (const Case& c : {Case{4, 10, 3, 0.5f}, Case{0, 10, 3, 0}, Case{3, 10, 3, 0.5f}, Case{9, 10, 3, 1},
                          Case{6, 10, 3, 0.75f}, Case{0, 1, 1, 1}, Case{0, 0, 3, 0}, Case{2, 10, 0, 0},
                          Case{12, 10, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.total << " by " << c.perLine);
        EXPECT_FLOAT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(c.index, c.total, c.perLine), c.value);
    }
}

// Layout sizes: a content rectangle under a view, with the group on the content.
class ScrollRectAdjustSizeTest : public uitest_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        viewRect = Rect("View", Root(), {0, 0}, {330, 300});
        contentRect = Rect("Content", *viewRect, {0, 0}, {330, 100}, {0.5f, 1});
        contentRect->SetPivot({0.5f, 1});
        // Stands outside the content, so it only supplies sizes and is never one of the elements
        // laid out.
        presetObject = SceneObject::Create("Preset");
        preset = presetObject->AddComponent<LayoutElement>();
    }
    Ref<RectTransform> viewRect, contentRect;
    Ref<SceneObject> presetObject;
    Ref<LayoutElement> preset;
};

// The content's width decides how many cells fit on a line, and the number of lines then gives the
// height: at 220 wide, (220 + 10) / 110 allows 2, so 10 cells need 5 lines and 5 * 100 + 4 * 10 =
// 540.
TEST_F(ScrollRectAdjustSizeTest, AGridCountsCellsPerLineAcrossAndLinesAlong) {
    auto grid = contentRect->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    struct Case {
        float width;
        int count;
        float size;  // lines of 100 with 10 between
    };
    for (const Case& c : {Case{330, 10, 430},      // 3 a line, 4 lines
                          Case{330, 9, 320},       // 3 lines
                          Case{340, 10, 430},
                          Case{220, 10, 540},      // 2 a line, 5 lines
                          Case{50, 3, 320}}) {     // narrower than a cell: one a line
        SCOPED_TRACE(testing::Message() << c.count << " in " << c.width);
        contentRect->SetSizeDelta({c.width, 100});
        // A grid brings its own cell size, so it can do without a preset, which a row or column
        // cannot.
        const float size = ScrollRectAdjust::CaculateLayoutSize(c.count, grid.get(), nullptr, RectAxis::Vertical,
                                                                contentRect.get(), 0, nullptr);
        EXPECT_FLOAT_EQ(size, c.size);
        // The result is also written to the content, so a caller need not resize it.
        EXPECT_FLOAT_EQ(contentRect->rect().height, c.size);
    }
}

TEST_F(ScrollRectAdjustSizeTest, APresetSetsTheGridCellsAndTheViewIsTheLeastSize) {
    auto grid = contentRect->gameObject().AddComponent<GridLayoutGroup>();
    grid->spacing = {10, 10};
    grid->padding.top = 6;
    grid->padding.bottom = 4;
    preset->minWidth = 100;
    preset->minHeight = 50;
    float size = ScrollRectAdjust::CaculateLayoutSize(10, grid.get(), preset.get(), RectAxis::Vertical,
                                                      contentRect.get(), 20, nullptr);
    // The preset's minimum sizes are copied into the grid before anything is counted, so they
    // replace whatever cell size it had.
    EXPECT_EQ(grid->cellSize, Vector2(100, 50));
    // Padding of 6 + 4, the extra 20 passed in, three gaps and four lines of 50 make 260.
    EXPECT_FLOAT_EQ(size, 10 + 20 + 3 * 10 + 4 * 50);
    size = ScrollRectAdjust::CaculateLayoutSize(2, grid.get(), preset.get(), RectAxis::Vertical, contentRect.get(), 0,
                                                viewRect.get());
    EXPECT_FLOAT_EQ(size, 300);  // one line of 50 is less than the view's 300
    EXPECT_FLOAT_EQ(contentRect->rect().height, 300);
}

// All the elements of a row lie along the axis asked for, so nothing is divided into lines: the
// sum is 460 and it goes to the width.
TEST_F(ScrollRectAdjustSizeTest, ARowAddsPresetSizesAndSpacing) {
    auto row = contentRect->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->padding.left = 5;
    row->padding.right = 5;
    preset->minWidth = 100;
    const float size = ScrollRectAdjust::CaculateLayoutSize(4, row.get(), preset.get(), RectAxis::Horizontal,
                                                            contentRect.get(), 20, nullptr);
    EXPECT_FLOAT_EQ(size, 10 + 20 + 3 * 10 + 4 * 100);
    EXPECT_FLOAT_EQ(contentRect->rect().width, size);
}

TEST_F(ScrollRectAdjustSizeTest, MissingPartsAreLoggedAndChangeNothing) {
    const float before = contentRect->rect().height;
    // The view's height of 300 is passed as the least size, but a missing group ends the call
    // before that matters: the result is 0 and the content keeps its height.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(4, nullptr, preset.get(), RectAxis::Vertical,
                                                         contentRect.get(), 0, viewRect.get()),
                    0);
    EXPECT_TRUE(log.Contains("target layoutGroup is null.  "));
    auto column = contentRect->gameObject().AddComponent<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(4, column.get(), nullptr, RectAxis::Vertical,
                                                         contentRect.get(), 0, viewRect.get()),
                    0);
    EXPECT_TRUE(log.Contains("target layoutElementPreset is null.  "));
    EXPECT_FLOAT_EQ(contentRect->rect().height, before);
}

TEST_F(ScrollRectAdjustSizeTest, AViewScrollingBothWaysOrNeitherHasNoAxis) {
    auto scroll = viewRect->gameObject().AddComponent<ScrollRect>();
    scroll->content = contentRect;
    auto column = contentRect->gameObject().AddComponent<VerticalLayoutGroup>();
    preset->minHeight = 40;
    struct Case {
        bool horizontal, vertical;
        RectAxis axis;
        float size;
    };
    // With both or neither direction switched on an axis still comes back, so the returned value
    // alone does not tell a caller that the direction was unclear. The log message does, and the
    // layout size is then 0.
    for (const Case& c : {Case{true, true, RectAxis::Horizontal, 0}, Case{false, false, RectAxis::Vertical, 0},
                          Case{false, true, RectAxis::Vertical, 300}}) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        // The log is kept between cases, so an earlier message would otherwise satisfy the check
        // below.
        log.Clear();
        EXPECT_EQ(ScrollRectAdjust::GetScrollRectDirectionAxis(*scroll), c.axis);
        EXPECT_EQ(log.Contains("View-> Unknow scroll Direction "), c.horizontal == c.vertical);
        // In the vertical case three elements of 40 need far less than the view, so its height of
        // 300 is the result.
        EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(3, column.get(), preset.get(), scroll.get(), 0), c.size);
    }
}

TEST_F(ScrollRectAdjustSizeTest, PaddingAndPresetValuesPerAxis) {
    auto row = contentRect->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->padding = {};
    // The four sides differ in such a way that no other pair gives the same sum: 3 can only be
    // left and right, 12 only top and bottom.
    row->padding.left = 1;
    row->padding.right = 2;
    row->padding.top = 4;
    row->padding.bottom = 8;
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetPaddingValue(*row, RectAxis::Horizontal), 3);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetPaddingValue(*row, RectAxis::Vertical), 12);
    preset->minWidth = 30;
    preset->minHeight = 70;
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetElementSizeValue(RectAxis::Horizontal, preset.get()), 30);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetElementSizeValue(RectAxis::Vertical, preset.get()), 70);
    // Without a preset the size is 0, so callers that need an element size have to check for the
    // preset themselves.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetElementSizeValue(RectAxis::Vertical, nullptr), 0);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetVectorAxisValue(RectAxis::Horizontal, {3, 4}), 3);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetVectorAxisValue(RectAxis::Vertical, {3, 4}), 4);
}

}  // namespace
