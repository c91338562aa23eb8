/*
 * These tests cover the selector that turns a scroll view into pages: counting pages from a game
 * list, clamping the current page, gliding to it, and reading drags as page turns. A page change
 * comes from a call or from a drag, is clamped and raises the page event, after which the content
 * is moved over the following frames or placed at once. The first frame initialises the selector,
 * taking the content's offset as page 0 and raising the event once, so tests set their fields
 * before it and count events from a value read after it. Drags are simulated with pointer input,
 * one move per frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/ScrollRect.h"
#include "promotion/ui/QuelixScrollList.h"
#include "promotion/ui/QuelixScrollListPageSelect.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

QuelixScrollList::Games Games(int n) {
    QuelixScrollList::Games games;
    for (int i = 0; i < n; ++i) {
        auto g = std::make_shared<QuelixResponseGameInfoAndResource>();
        g->game_id = "g" + std::to_string(i);
        games.push_back(g);
    }
    return games;
}

// A horizontal scroll view 600 wide at the screen centre, its content 3000 wide anchored and
// pivoted on its left edge, paged by a selector on the view's own object: page p at x = -600 p.
class QuelixScrollListPageSelectTest : public uitest_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        view = Panel("Pages", Root(), {0, 0}, {600, 300});
        content = Rect("Content", *view, {0, 0}, {3000, 300}, {0, 0.5f});
        // With anchor and pivot both on the left edge, an anchored x of 0 is page 0. The position
        // is set after the pivot so that it is measured from the new pivot.
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        // Inertia and elastic movement would move the content against the snap. The selector
        // switches both off with an error line, so setting them here keeps the log clear for the
        // tests that count lines.
        scroll->inertia = false;
        scroll->movementType = MovementType::Unrestricted;
        select = view->gameObject().AddComponent<QuelixScrollListPageSelect>();
        select->_scrollRect = scroll;
        select->pageOffset = -600;
        select->pageChangeEvent.AddListener([this] { ++events; });
    }
    float X() const { return content->anchoredPosition().x; }
    // A finger pressed at the view's centre that first moves 10 pixels (the drag threshold: the
    // drag begins there), then carries the content dx further in moves - 1 frames; dt per frame.
    void Flick(float dx, int moves, float dt) {
        const Vector2 from{640, 360};
        // The threshold is crossed in the direction of the drag, so those 10 pixels do not work
        // against the travel that follows.
        const Vector2 start = from + Vector2(dx < 0 ? -10.0f : 10.0f, 0);
        uitest::PointerDown(from);
        StepFrames(1, dt);
        uitest::PointerMove(start);
        StepFrames(1, dt);
        // The travel is split evenly over moves - 1 frames: -40 in 5 moves gives -10, -20, -30 and
        // -40. The value of moves must be at least 2, because with 1 the loop does not run and the
        // content gets no travel.
        for (int i = 1; i < moves; ++i) {
            uitest::PointerMove(start + Vector2(dx * static_cast<float>(i) / static_cast<float>(moves - 1), 0));
            StepFrames(1, dt);
        }
        uitest::PointerUp();
        // The release is handled in this frame, so callers can read the chosen page straight after
        // the call.
        StepFrames(1, dt);
    }

    Ref<RectTransform> view, content;
    Ref<ScrollRect> scroll;
    Ref<QuelixScrollListPageSelect> select;
    int events = 0;
};

TEST_F(QuelixScrollListPageSelectTest, PageCountFollowsTheListsGamesAndPerPage) {
    auto list = view->gameObject().AddComponent<QuelixScrollList>();
    list->scrollRect = scroll;
    select->scrollList = list;
    struct Case {
        int games, perPage, pages;
    };
    // The division rounds up: 9 games at 4 per page need 3 pages, 8 need 2. No games still give
    // one page, and a per-page count of 0 or less counts as 1, so 3 games give 3 pages.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{10, 4, 3}, Case{8, 4, 2}, Case{9, 4, 3}, Case{0, 4, 1},
                          Case{3, 0, 3}, Case{3, -2, 3}}) {
        SCOPED_TRACE(testing::Message() << c.games << " games, " << c.perPage << " per page");
        list->infos = Games(c.games);
        select->pageElementCount = c.perPage;
        // The list and the per-page count are plain fields; the selector picks up their change in
        // its next frame.
        StepFrames(1);
        EXPECT_EQ(select->maxPage(), c.pages);
    }
}

TEST_F(QuelixScrollListPageSelectTest, NoGamesGiveOnePageAndAnyIndexClampsToIt) {
    auto list = view->gameObject().AddComponent<QuelixScrollList>();
    list->scrollRect = scroll;
    select->scrollList = list;
    StepFrames(1);
    EXPECT_EQ(select->maxPage(), 1);
    // With one page the allowed range is 0 to 0, so an index above, below or inside it ends at 0.
    for (int index : {3, -1, 0}) {
        select->SetAndClampNowPageIndex(index);
        EXPECT_EQ(select->nowPage(), 0);
    }
}

TEST_F(QuelixScrollListPageSelectTest, ABareScrollViewKeepsItsCountWhileNoViewAtAllCountsNoGames) {
    select->_maxPage = 4;
    StepFrames(3);
    EXPECT_EQ(select->maxPage(), 4);
    // Without a scroll view the written count of 4 no longer holds: the selector counts zero
    // games, which gives the minimum of one page.
    select->_scrollRect = {};
    StepFrames(1);
    EXPECT_EQ(select->maxPage(), 1);
}

TEST_F(QuelixScrollListPageSelectTest, StepsClampAtBothEndsAndAlwaysRaiseTheEvent) {
    select->_maxPage = 3;
    StepFrames(1);  // initialisation raises it once
    EXPECT_EQ(events, 1);
    struct Case {
        int step, page;
    };
    // Each step starts from the page the row before left. From page 0 a step of 5 stops at 2, the
    // last of three pages; a further step of 1 changes nothing but still raises the event, as does
    // the last step at page 0.
    for (const Case& c : {Case{5, 2}, Case{1, 2}, Case{-1, 1}, Case{-7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.step);
        const int before = events;
        select->PageStep(c.step);
        EXPECT_EQ(select->nowPage(), c.page);
        EXPECT_EQ(events, before + 1);
    }
}

TEST_F(QuelixScrollListPageSelectTest, WithoutTweenPlacesTheContentAtOnceAndNothingMovesAfter) {
    select->_maxPage = 5;
    StepFrames(1);
    // The second argument skips the glide and puts the content at 2 * -600 within the call.
    select->SetAndClampNowPageIndex(2, true);
    EXPECT_FLOAT_EQ(X(), -1200);
    // A leftover snap would start moving the content in this frame.
    StepFrames(1);
    EXPECT_FALSE(select->inSnapingPosition());
    EXPECT_FLOAT_EQ(X(), -1200);
}

TEST_F(QuelixScrollListPageSelectTest, SmoothedSnapReachesThePageInAboutItsTimeWithoutOvershoot) {
    select->_maxPage = 5;
    StepFrames(1);
    select->PageStep(1);
    float lowest = 0;
    int frames = 0;
    // Comparing floats exactly works here because the glide ends by setting the page's own value.
    // The limit of 120 frames ends the loop if that does not happen.
    while (X() != -600 && frames < 120) {
        StepFrames(1);
        ++frames;
        // The page lies on the negative side, so an overshoot would show as a value below -600.
        lowest = std::min(lowest, X());
        if (frames == 12) {
            EXPECT_LT(X(), -300);  // past half way after the smooth time
        }
        if (X() != -600) {
            EXPECT_TRUE(select->inSnapingPosition());
        }
    }
    EXPECT_FLOAT_EQ(X(), -600);
    EXPECT_GE(lowest, -600);  // never past the page
    EXPECT_GT(frames, 12);    // a glide, not a jump...
    EXPECT_LT(frames, 90);    // ...that settles exactly on the page
    StepFrames(1);
    EXPECT_FALSE(select->inSnapingPosition());
}

TEST_F(QuelixScrollListPageSelectTest, LinearSnapMovesOnePageDistancePerMoveTime) {
    select->pageOffset = 100;
    // Setting a move time replaces the smoothed glide with constant speed: one page of 100 units
    // in 0.5 s is 200 units a second, so 0.25 s covers 50.
    select->forceLinerMoveTime = 0.5f;
    select->_maxPage = 3;
    StepFrames(1);
    select->PageStep(1);
    StepFrames(15, 1.0f / 60);  // 0.25 s at 200 units a second
    // Halfway, the position is a sum of 15 float steps and needs a tolerance. At the end it is set
    // to the page's value, which the tighter check below relies on.
    EXPECT_NEAR(X(), 50, 0.01f);
    StepFrames(15, 1.0f / 60);
    EXPECT_FLOAT_EQ(X(), 100);
}

TEST_F(QuelixScrollListPageSelectTest, QuickShortDragsTurnOnePageOrSnapBack) {
    struct Case {
        float dx;     // the content's travel
        float dt;     // per frame, five frames of drag
        int page;
    };
    // None of these drags comes near half a page (300 units), so a turn can come only from the
    // quick-drag rule. It needs at least 30 units of travel within a time that admits 0.2 s but
    // not 0.3 s. The 10 pixels before the drag begins do not count, or the row of 29 would pass.
    for (const Case& c : {Case{-40, 0.04f, 1},    // 0.2 s, 40 units: one page forward
                          Case{-29, 0.04f, 0},    // too short
                          Case{-30, 0.04f, 1},    // just long enough
                          Case{-40, 0.06f, 0},    // 0.3 s: too slow
                          Case{40, 0.04f, 0}}) {  // backwards on the first page: stays
        SCOPED_TRACE(testing::Message() << c.dx << " in " << 5 * c.dt << " s");
        select->_maxPage = 3;
        // Puts the content back on page 0 without a glide, so one row's drag does not start from
        // the end of another's.
        select->SetAndClampNowPageIndex(0, true);
        StepFrames(2);
        Flick(c.dx, 5, c.dt);
        EXPECT_EQ(select->nowPage(), c.page);
        // Long enough for the smoothed glide to settle, whether it turns the page or returns to
        // the old one.
        StepFrames(90);
        EXPECT_FLOAT_EQ(X(), -600.0f * static_cast<float>(c.page));
        EXPECT_FALSE(select->inSnapingPosition());
    }
}

TEST_F(QuelixScrollListPageSelectTest, AFlickBackTurnsBackOnePage) {
    select->_maxPage = 3;
    StepFrames(1);
    select->SetAndClampNowPageIndex(2, true);
    StepFrames(1);
    // Positive travel runs against the negative page offset, so it means one page back: 45 units
    // in 0.15 s meets both limits.
    Flick(45, 5, 0.03f);
    EXPECT_EQ(select->nowPage(), 1);
}

TEST_F(QuelixScrollListPageSelectTest, AHalfPageDragLandsOnThePageReachedWithoutAnExtraStep) {
    select->_maxPage = 4;
    StepFrames(1);
    const int before = events;
    // 350 / 600 is about 0.58, which rounds to page 1 on the last move. The drag is also quick
    // enough to be a flick, so a flick step added on release would wrongly give page 2.
    Flick(-350, 5, 0.03f);  // quick, but past half a page: page 1 is reached during the drag
    EXPECT_EQ(select->nowPage(), 1);
    // A lower bound, because the release may raise the event as well.
    EXPECT_GE(events - before, 5);  // one event per drag frame
    StepFrames(90);
    EXPECT_FLOAT_EQ(X(), -600);
}

TEST_F(QuelixScrollListPageSelectTest, FewerGamesReclampThePageWithAnEvent) {
    auto list = view->gameObject().AddComponent<QuelixScrollList>();
    list->scrollRect = scroll;
    select->scrollList = list;
    list->infos = Games(10);
    StepFrames(1);
    // Page 7 exists with ten games but not with three, where the last page is 2.
    select->SetAndClampNowPageIndex(7);
    StepFrames(1);
    // Read after the frame above, so only events caused by the shorter list are counted.
    const int before = events;
    list->infos = Games(3);
    StepFrames(1);
    EXPECT_EQ(select->maxPage(), 3);
    EXPECT_EQ(select->nowPage(), 2);
    EXPECT_GT(events, before);
}

TEST_F(QuelixScrollListPageSelectTest, CoastingOrStretchingViewsAreCorrectedOnceWithTheirErrorLines) {
    scroll->inertia = true;
    scroll->movementType = MovementType::Elastic;
    // Three frames and still one line of each kind: the correction is made once and not repeated
    // per frame.
    StepFrames(3);
    EXPECT_FALSE(scroll->inertia);
    EXPECT_EQ(scroll->movementType, MovementType::Unrestricted);
    EXPECT_EQ(log.Count("Pages->  ScrollRect.inertia should be false "), 1);
    EXPECT_EQ(log.Count("Pages->  ScrollRect.movementType can't be Elastic "), 1);
    // A clamped view is left as it is.
    auto other = Panel("Other", Root(), {0, 0}, {10, 10});
    auto clamped = other->gameObject().AddComponent<ScrollRect>();
    clamped->inertia = false;
    // Clamped movement does not pull the content back after a release as Elastic does, so the
    // selector accepts it.
    clamped->movementType = MovementType::Clamped;
    clamped->vertical = false;
    auto second = other->gameObject().AddComponent<QuelixScrollListPageSelect>();
    second->_scrollRect = clamped;
    StepFrames(1);
    EXPECT_EQ(clamped->movementType, MovementType::Clamped);
}

TEST_F(QuelixScrollListPageSelectTest, ViewsScrollingBothWaysOrNeitherAreLoggedOnEveryRead) {
    struct Case {
        bool horizontal, vertical;
        float read;  // of (3, 7)
        bool logged;
    };
    // Horizontal wins when both directions are on, so 3 is read and x is written. With neither on,
    // the read gives 0 and the write leaves the vector alone.
    for (const Case& c : {Case{true, false, 3, false}, Case{false, true, 7, false}, Case{true, true, 3, true},
                          Case{false, false, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        // Cleared for each row, so the count of 2 below is one line for the read and one for the
        // write.
        log.Clear();
        EXPECT_FLOAT_EQ(QuelixScrollListPageSelect::GetValue({3, 7}, scroll.get()), c.read);
        Vector2 v{3, 7};
        QuelixScrollListPageSelect::SetValue(v, scroll.get(), 9);
        EXPECT_EQ(v, c.horizontal ? Vector2(9, 7) : c.vertical ? Vector2(3, 9) : Vector2(3, 7));
        EXPECT_EQ(log.Count("Pages->  Error Scroll Direction Config! ->"), c.logged ? 2 : 0);
    }
    // A missing view is accepted and reads as 0.
    EXPECT_FLOAT_EQ(QuelixScrollListPageSelect::GetValue({3, 7}, nullptr), 0);
}

TEST_F(QuelixScrollListPageSelectTest, PageArithmeticRoundsHalvesToEven) {
    select->pageOffset = 100;
    select->pageElementCount = 4;
    struct Case {
        float value;
        int page;
    };
    // Halves go to the even page: 150 / 100 = 1.5 and 250 / 100 = 2.5 both give 2, while 0.5 and
    // -0.5 give 0. Plain rounding away from zero would give 3 for 250 and 1 for 50.
    for (const Case& c : {Case{50, 0}, Case{150, 2}, Case{250, 2}, Case{-50, 0}, Case{-150, -2}, Case{149, 1}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(select->GetPageOffset(c.value), c.page);
    }
    // Whole division by the 4 games per page: index 7 is the last on page 1, and 8 the first on
    // page 2.
    EXPECT_EQ(select->GetElementPageIndex(7), 1);
    EXPECT_EQ(select->GetElementPageIndex(8), 2);
    select->pageElementCount = 0;  // counts as 1
    EXPECT_EQ(select->GetElementPageIndex(7), 7);
    EXPECT_FLOAT_EQ(select->PageValue(3), 300);
}

TEST_F(QuelixScrollListPageSelectTest, APageOffsetOfZeroNeitherDividesNorMoves) {
    select->pageOffset = 0;
    select->_maxPage = 3;
    StepFrames(1);
    // With no distance between pages any position counts as page 0, which avoids a division by
    // zero.
    EXPECT_EQ(select->GetPageOffset(250), 0);
    Flick(-200, 5, 0.06f);  // slow: no flick step either
    EXPECT_EQ(select->nowPage(), 0);
    // Measured after the release, because the drag itself still moves the content; only a snap
    // afterwards would change it.
    const float released = X();
    StepFrames(30);
    EXPECT_FLOAT_EQ(X(), released);
}

TEST_F(QuelixScrollListPageSelectTest, TheOffsetAtInitialisationIsPageZero) {
    // Must come before the first frame, in which the selector takes this offset as the position of
    // page 0. Page 1 is then at -50 - 600 = -650.
    content->SetAnchoredPosition({-50, 0});
    select->_maxPage = 3;
    StepFrames(1);
    select->PageStep(1, true);
    EXPECT_FLOAT_EQ(X(), -650);
    EXPECT_FLOAT_EQ(content->anchoredPosition3D().z, 0);
}

}  // namespace
