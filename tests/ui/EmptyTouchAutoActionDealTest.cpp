/*
 * Tests the component that moves a page selector or a scroll view on by itself while the screen is
 * left alone. One fixture puts the component on a holder object, and a test then links a fake
 * selector, a real scroll view or nothing to it. Some tests call TriggerAutoAction directly to
 * look at the order of steps, others run frames of 0.1 s to look at the waiting times. A second
 * fixture starts the engine in editor mode to see mouse buttons counted as touches.
 */
#include "ui/EmptyTouchAutoActionDeal.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using Loop = EmptyTouchAutoActionDeal::LoopType;

namespace {

// A page selector as the idle advance sees one: clamps, and records the pages it was sent to.
class FakePageSelect : public Component, public IAutoPageSelect {
    ENGINE_COMPONENT(FakePageSelect, Component)
public:
    int pages = 5;
    int page = 0;
    std::vector<int> visited;
    int nowPage() const override { return page; }
    int maxPage() const override { return pages; }
    // Goes through the clamping setter, so a relative step and a direct jump both leave one entry
    // in visited, holding the page reached after clamping.
    void PageStep(int step, bool) override { SetAndClampNowPageIndex(page + step, false); }
    void SetAndClampNowPageIndex(int index, bool) override {
        page = Mathf::Clamp(index, 0, pages - 1);
        visited.push_back(page);
    }
};
ENGINE_REGISTER(FakePageSelect) {}

class EmptyTouchAutoActionDealTest : public uitest_support::UIFixture {
protected:
    // The component starts with no target linked, so a test that adds none can still watch the
    // event through the actions counter.
    void SetUp() override {
        UIFixture::SetUp();
        holder = Rect("PromotedList", Root(), {0, 0}, {400, 300});
        deal = holder->gameObject().AddComponent<EmptyTouchAutoActionDeal>();
        deal->addtionActionAfterAutoAction.AddListener([this] { ++actions; });
    }
    // Puts the selector on the holder itself, where the Reset test later expects the component to
    // find it. A new selector begins at page 0 with an empty list.
    Ref<FakePageSelect> Pages(int pages) {
        auto s = holder->gameObject().AddComponent<FakePageSelect>();
        s->pages = pages;
        deal->pageSelect = s;
        return s;
    }
    // A scroll view 400 wide with content 1000 wide on its left edge: range (-600, 0).
    Ref<RectTransform> ScrollContent(bool vertical = false) {
        auto view = Panel("View", *holder, {0, 0}, {400, 400});
        auto content = Rect("Content", *view, {0, 0}, vertical ? Vector2(400, 1000) : Vector2(1000, 400),
                            vertical ? Vector2(0.5f, 1) : Vector2(0, 0.5f));
        // Pivot and anchor share an edge, so at position 0 that edge of the content is flush with
        // the view's. The opposite edges meet at the size difference: 400 - 1000 = -600 along x,
        // or 1000 - 400 = 600 along y when vertical.
        content->SetPivot(vertical ? Vector2(0.5f, 1) : Vector2(0, 0.5f));
        content->SetAnchoredPosition({0, 0});
        auto scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        scroll->inertia = false;
        scroll->movementType = MovementType::Unrestricted;
        deal->scrollRect = scroll;
        return content;
    }
    Ref<RectTransform> holder;
    Ref<EmptyTouchAutoActionDeal> deal;
    int actions = 0;
};

TEST_F(EmptyTouchAutoActionDealTest, PagesWrapOrTurnAtTheEnds) {
    struct Case {
        Loop loop;
        // maxPageOffset takes pages off the upper end: with 5 pages and an offset of 1 the highest
        // page visited is 5 - 1 - 1 = 3, and the wrap or the turn happens there.
        int maxPageOffset, direction;
        std::vector<int> pages;
    };
    for (const Case& c : {
             Case{Loop::Restart, 0, 1, {1, 2, 3, 4, 0, 1}},
             Case{Loop::Yoyo, 0, 1, {1, 2, 3, 4, 3, 2, 1, 0, 1}},
             Case{Loop::Restart, 1, 1, {1, 2, 3, 0, 1}},
             Case{Loop::Yoyo, 1, 1, {1, 2, 3, 2, 1, 0, 1}},
             Case{Loop::Restart, 0, -1, {4, 3, 2, 1, 0, 4}},  // backwards from page 0 jumps to the last
             Case{Loop::Yoyo, 0, -1, {1, 2, 3, 4, 3}},        // turns at once on page 0
         }) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.loop) << " offset " << c.maxPageOffset << " dir "
                                        << c.direction);
        auto pages = Pages(5);
        deal->moveLoopType = c.loop;
        deal->maxPageOffset = c.maxPageOffset;
        // The settings are written again for each case because one component serves the whole
        // loop.
        deal->moveDirection = c.direction;
        // One call per expected entry, so the comparison also shows that a wrap or a turn moves in
        // the same call and does not use one up.
        for (size_t i = 0; i < c.pages.size(); ++i) deal->TriggerAutoAction();
        EXPECT_EQ(pages->visited, c.pages);
        // The next case adds its own selector to the same holder, so the old one has to be gone
        // first.
        DestroyImmediate(Ref<Object>(pages.get()));
    }
}

TEST_F(EmptyTouchAutoActionDealTest, FirstActionTwoSecondsAfterStartThenEverySecond) {
    auto pages = Pages(5);
    StepFrames(1, 0.1f);  // the first frame starts the timer
    StepFrames(18, 0.1f);
    EXPECT_TRUE(pages->visited.empty());
    StepFrames(2, 0.1f);  // past 2 s
    EXPECT_EQ(pages->visited, std::vector<int>({1}));
    EXPECT_EQ(actions, 1);
    // This ends at about 3.6 s, midway between the actions due near 3 s and 4 s, so rounding in
    // the summed frame times cannot change the count.
    StepFrames(15, 0.1f);  // one more after a second
    EXPECT_EQ(pages->visited, std::vector<int>({1, 2}));
    // By about 6.6 s the actions due near 2, 3, 4, 5 and 6 s have run. The fifth goes from page 4
    // to 0, so the default loop type wraps.
    StepFrames(30, 0.1f);
    EXPECT_EQ(pages->visited, std::vector<int>({1, 2, 3, 4, 0}));
    EXPECT_EQ(actions, 5);
}

TEST_F(EmptyTouchAutoActionDealTest, ATouchPostponesTheNextActionToTwoSecondsAfterItEnds) {
    auto pages = Pages(5);
    StepFrames(1, 0.1f);
    StepFrames(15, 0.1f);  // 1.5 s idle
    uitest::PointerDown({100, 100});
    StepFrames(30, 0.1f);  // held for 3 s: nothing happens
    EXPECT_TRUE(pages->visited.empty());
    uitest::PointerUp();
    // A timer that was merely paused by the touch would have had about 0.4 s left and acted by
    // now. The release must therefore start the full 2 s again.
    StepFrames(19, 0.1f);  // 1.9 s after the release (the release frame counts as idle)
    EXPECT_TRUE(pages->visited.empty());
    StepFrames(3, 0.1f);
    EXPECT_EQ(pages->visited.size(), 1u);
}

TEST_F(EmptyTouchAutoActionDealTest, NoIdleIntervalAfterATouchUsesTheActionInterval) {
    auto pages = Pages(5);
    deal->actionIntervalAfterPointUp = 0;
    deal->actionIntervalAfterPreAction = 0.5f;
    StepFrames(1, 0.1f);
    // About 0.7 s in all. A zero wait taken literally would act at once and again half a second
    // later, giving two visits; a single visit shows the 0.5 s interval standing in for it.
    StepFrames(6, 0.1f);
    EXPECT_EQ(pages->visited.size(), 1u);
}

TEST_F(EmptyTouchAutoActionDealTest, ScaledTimeStopsTheTimerWhenAsked) {
    auto pages = Pages(5);
    deal->ignoreTimeScale = false;
    Time::SetTimeScale(0);
    StepFrames(60, 0.1f);
    EXPECT_TRUE(pages->visited.empty());
    Time::SetTimeScale(1);
    // About 2.2 s of running time give one action, so none of the 6 s spent at scale 0 were saved
    // up.
    StepFrames(22, 0.1f);
    EXPECT_EQ(pages->visited.size(), 1u);
}

TEST_F(EmptyTouchAutoActionDealTest, WithoutTargetsTheEventIsRaisedAllTheSame) {
    deal->TriggerAutoAction();
    deal->TriggerAutoAction();
    EXPECT_EQ(actions, 2);
    // No frame has run since the call, so the full interval is still left, and it is the 1 s
    // between actions, not the 2 s after a touch.
    EXPECT_FLOAT_EQ(deal->nextActionTimeLeft(), 1);
}

TEST_F(EmptyTouchAutoActionDealTest, ScrollStepsClampAtTheEndsThenJumpOrTurn) {
    struct Case {
        Loop loop;
        int direction;
        std::vector<float> xs;  // after each action
    };
    for (const Case& c : {Case{Loop::Restart, -1, {-250, -500, -600, 0, -250}},
                          Case{Loop::Yoyo, -1, {-250, -500, -600, -350, -100, 0, -250}},
                          Case{Loop::Restart, 1, {-600, -350, -100}},  // at the start moving on: wraps to the end
                          Case{Loop::Yoyo, 1, {-250, -500}}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.loop) << " dir " << c.direction);
        auto content = ScrollContent();
        // 600 is not a multiple of 250, so the third step is cut short: -500 - 250 = -750 becomes
        // -600. Only the action after that one jumps back to 0 or turns to -350.
        deal->elementOffset = 250;
        deal->moveLoopType = c.loop;
        deal->moveDirection = c.direction;
        StepFrames(1);
        std::vector<float> xs;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            deal->TriggerAutoAction();
            StepFrames(40);  // the tween (at most 0.5 s) is over
            xs.push_back(content->anchoredPosition().x);
        }
        EXPECT_EQ(deal->contentPositionRange(), Vector2(-600, 0));
        EXPECT_EQ(xs, c.xs);
        // Destroys the view, the content's parent, so the next case builds a new pair under the
        // holder.
        DestroyImmediate(Ref<Object>(&content->transform().parent()->gameObject()));
    }
}

TEST_F(EmptyTouchAutoActionDealTest, AnUnfinishedScrollStepIsCompletedByTheNext) {
    auto content = ScrollContent();
    deal->elementOffset = 200;
    deal->moveDirection = -1;
    StepFrames(1);
    deal->TriggerAutoAction();
    StepFrames(3);
    EXPECT_GT(content->anchoredPosition().x, -200);
    deal->TriggerAutoAction();  // the first jumps to -200, the second starts from there
    // No frame runs between the call and this check, so the jump to -200 happens inside
    // TriggerAutoAction. Starting from the half-way position instead would end short of -400 and
    // leave later steps out of line with the elements.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -200);
    StepFrames(40);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -400);
}

TEST_F(EmptyTouchAutoActionDealTest, AVerticalViewIsAdvancedAlongY) {
    auto content = ScrollContent(true);
    deal->elementOffset = 150;
    StepFrames(1);
    deal->TriggerAutoAction();
    StepFrames(40);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    EXPECT_EQ(deal->contentPositionRange(), Vector2(0, 600));
}

TEST_F(EmptyTouchAutoActionDealTest, TheDiagnosticLineShowsTheTimers) {
    auto line = Rect("Info", Root(), {0, 0}, {400, 60});
    deal->testInfo = line->gameObject().AddComponent<Text>();
    deal->detectTouchDelay = 0.5f;
    StepFrames(2, 0.1f);
    // Both frames count towards both timers: 0.5 - 0.2 = 0.3 for the touch delay and 2 - 0.2 = 1.8
    // for the next action. The match is exact, spaces and line break included.
    EXPECT_EQ(deal->testInfo->text,
              "PromotedList -> TouchDelay 0.5 -> DelayLeft 0.3 -> AfterPointUp 2\n-> actionInterval 1 -> "
              "nextTimeLeft 1.8, Count1 0");
}

TEST_F(EmptyTouchAutoActionDealTest, ResetFindsASelectorFirstElseAScrollViewAndItsStep) {
    auto pages = Pages(3);
    // Pages has already made this link, so it is cleared to show that the reset itself finds the
    // selector.
    deal->pageSelect = {};
    NotifyReset(*deal);
    EXPECT_EQ(deal->pageSelect.get(), pages.get());

    DestroyImmediate(Ref<Object>(pages.get()));
    deal->pageSelect = {};
    auto content = ScrollContent();
    deal->scrollRect = {};
    auto grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10.7f, 4};
    NotifyReset(*deal);
    EXPECT_EQ(deal->scrollRect.get(), content->transform().parent()->gameObject().GetComponent<ScrollRect>().get());
    EXPECT_EQ(deal->elementOffset, 110);  // 110.7 made whole
    // Leaves the row added next as the only layout group on the content to take a spacing from.
    DestroyImmediate(Ref<Object>(grid.get()));

    auto row = content->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = 12;
    // The step is the first child's width plus the spacing, made whole: 90.5 + 12 = 102.5 gives
    // 102.
    auto first = Rect("First", *content, {0, 0}, {90.5f, 50});
    NotifyReset(*deal);
    EXPECT_EQ(deal->elementOffset, 102);  // the child's own width without a preset
    // A minimum width on the child now comes before its real width: 150 + 12 = 162.
    first->gameObject().AddComponent<LayoutElement>()->minWidth = 150;
    NotifyReset(*deal);
    EXPECT_EQ(deal->elementOffset, 162);
}

}  // namespace

// In the editor stand-in the held left and right mouse buttons count as touches.
class EmptyTouchInEditorTest : public testing_support::EngineFixture {
protected:
    EmptyTouchInEditorTest() : EngineFixture({.loadBuildList = false, .openPrefs = false, .editor = true}) {}
};

TEST_F(EmptyTouchInEditorTest, HeldMouseButtonsCountAsTouches) {
    ASSERT_TRUE(App::isEditor());
    auto& in = InputSystem::Get();
    EXPECT_EQ(EmptyTouchAutoActionDeal::currentScreenTouchCount(), 0);
    in.PressMouse(1);
    StepFrames(1);
    EXPECT_EQ(EmptyTouchAutoActionDeal::currentScreenTouchCount(), 1);
    in.PressMouse(0);
    StepFrames(1);
    in.PressMouse(2);  // the middle button does not count
    StepFrames(1);
    EXPECT_EQ(EmptyTouchAutoActionDeal::currentScreenTouchCount(), 2);
    in.ReleaseMouse(0);
    StepFrames(1);
    in.ReleaseMouse(1);
    // The middle button is still held here, so the count of 0 confirms once more that it is left
    // out.
    StepFrames(1);
    EXPECT_EQ(EmptyTouchAutoActionDeal::currentScreenTouchCount(), 0);
}
