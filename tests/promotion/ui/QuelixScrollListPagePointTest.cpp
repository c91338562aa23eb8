/*
 * These tests cover the row of page dots under a paged scroll view and the window that slides a
 * long row. Page changes go in through the selector, whose event calls FreshPointIndex on the dots
 * at once; that call sizes the pool in pointList and picks each dot's sprite or colour. The dot
 * window reacts later, in the next frame, by moving the row's rectangle, so its tests step a frame
 * after each page change while the plain dot tests need not. Fields are set before the first
 * frames, in which the components initialise.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "promotion/ui/QuelixScrollListPagePoint.h"
#include "promotion/ui/QuelixScrollListPagePointArea.h"
#include "promotion/ui/QuelixScrollListPageSelect.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// A paged scroll view (its page count set by hand) and, under a dot window at the screen centre,
// the dots' rectangle with a hidden dot template; the selector's page event refreshes the dots as
// the templates bind it.
class PagePointTest : public uitest_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The two sprites differ in size as well as name, so a dot's native size shows which one
        // was applied.
        Sprite on{.name = "testDotOn", .rect = {0, 0, 24, 24}, .known = true};
        Sprite off{.name = "testDotOff", .rect = {0, 0, 12, 12}, .known = true};
        Sprites::Register(on);
        Sprites::Register(off);
        auto view = Panel("Pages", Root(), {0, 200}, {600, 200});
        auto content = Rect("Content", *view, {0, 0}, {3000, 200}, {0, 0.5f});
        auto scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->inertia = false;
        // Unrestricted movement matters because the content is only five pages wide (3000 / 600),
        // while some tests go to page 9, at x = -5400.
        scroll->movementType = MovementType::Unrestricted;
        select = view->gameObject().AddComponent<QuelixScrollListPageSelect>();
        select->_scrollRect = scroll;
        // Negative because the content travels left as the page number rises.
        select->pageOffset = -600;

        // Starts 100 wide on purpose: the window component has to size it to the dots, and the
        // window tests expect 300.
        windowRect = Rect("DotWindow", Root(), {0, 0}, {100, 40});
        dotsRect = Rect("Dots", *windowRect, {0, 0}, {10, 10});
        auto prefab = Rect("Dot", *dotsRect, {0, 0}, {16, 16});
        dotTemplate = prefab->gameObject().AddComponent<Image>();
        // The template sits in the same row as its copies, so it must stay hidden or it would be
        // drawn as an extra dot.
        prefab->gameObject().SetActive(false);
    }
    // The dots, bound to the selector's page event, with the given page count.
    Ref<QuelixScrollListPagePoint> MakeDots(int pages, bool withTemplate = true) {
        // Writing the field raises no event, unlike the maxPage setter. The count stays as written
        // because the selector has a scroll view but no game list to count from.
        select->_maxPage = pages;
        dots = dotsRect->gameObject().AddComponent<QuelixScrollListPagePoint>();
        dots->scrollPageSelect = select;
        dots->spriteOn = Sprites::Find("testDotOn");
        dots->spriteOff = Sprites::Find("testDotOff");
        if (withTemplate) dots->pointPrefab = dotTemplate;
        // The method is bound by its name as text, so the compiler cannot check it; a rename has
        // to be repeated here.
        select->pageChangeEvent.persistent.push_back({Ref<Object>(dots.get()), "FreshPointIndex", {}});
        return dots;
    }
    // Keeps the order of pointList, so a position in the result is also the page number. Slots of
    // destroyed dots and hidden dots are skipped. The raw pointers are good only while those dots
    // live, so take a new list after each change.
    std::vector<Image*> Shown() const {
        std::vector<Image*> out;
        for (auto& d : dots->pointList)
            if (d && d->gameObject().activeSelf()) out.push_back(d.get());
        return out;
    }
    static float DotX(const Image& d) { return d.gameObject().GetComponent<RectTransform>()->anchoredPosition().x; }

    Ref<QuelixScrollListPageSelect> select;
    Ref<RectTransform> windowRect, dotsRect;
    Ref<Image> dotTemplate;
    Ref<QuelixScrollListPagePoint> dots;
};

TEST_F(PagePointTest, ThreePagesGiveThreeDotsCentredWithTheCurrentOneOn) {
    MakeDots(3);
    StepFrames(2);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    // Three dots 50 apart span 100, so centring puts the first at -100 / 2 = -50.
    const float xs[] = {-50, 0, 50};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(DotX(*shown[i]), xs[i]);
        EXPECT_EQ(shown[i]->gameObject().transform().parent(), &dotsRect->transform());
        const bool on = i == 0;
        EXPECT_EQ(shown[i]->sprite.name, on ? "testDotOn" : "testDotOff");
        EXPECT_FLOAT_EQ(shown[i]->rectTransform().sizeDelta().x, on ? 24 : 12);  // native sizes
    }
    EXPECT_FALSE(dotTemplate->gameObject().activeSelf());
}

TEST_F(PagePointTest, TheHighlightFollowsThePageEvent) {
    MakeDots(4);
    StepFrames(2);
    for (int page : {2, 3, 0}) {
        SCOPED_TRACE(page);
        // No frame is stepped afterwards: the event refreshes the sprites before the call returns.
        select->SetAndClampNowPageIndex(page);
        auto shown = Shown();
        ASSERT_EQ(shown.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)]->sprite.name, i == page ? "testDotOn" : "testDotOff");
    }
}

TEST_F(PagePointTest, ASinglePageShowsNoDotsAndTheCountFollowsThePages) {
    MakeDots(5);
    StepFrames(2);
    EXPECT_EQ(Shown().size(), 5u);
    struct Case {
        int pages;
        size_t shown, pool;
    };
    // The pool only grows. From 5 dots, one page hides all five, two pages show two of them again,
    // seven pages add two new dots, and three pages leave seven in the pool with four hidden.
    for (const Case& c : {Case{1, 0, 5}, Case{2, 2, 5}, Case{7, 7, 7}, Case{3, 3, 7}}) {
        SCOPED_TRACE(c.pages);
        select->maxPage(c.pages);  // raises the page event, which refreshes the dots
        EXPECT_EQ(Shown().size(), c.shown);
        EXPECT_EQ(dots->pointList.size(), c.pool);  // hidden, never destroyed
    }
}

TEST_F(PagePointTest, AlignmentPlacesTheFirstDotOnTheParent) {
    struct Case {
        TextAnchor alignment;
        Vector2 first;  // for 3 dots, step (50, 30)
    };
    MakeDots(3);
    dots->pointOffset = {50, 30};
    StepFrames(2);
    // Two steps of (50, 30) make a span of (100, 60). Left starts at x 0, centre at -50 and right
    // at -100; lower starts at y 0, middle at -30 and upper at -60. UpperLeft therefore runs from
    // (0, -60) to (100, 0).
    for (const Case& c : {Case{TextAnchor::UpperLeft, {0, -60}}, Case{TextAnchor::MiddleCenter, {-50, -30}},
                          Case{TextAnchor::LowerRight, {-100, 0}}, Case{TextAnchor::UpperRight, {-100, -60}},
                          Case{TextAnchor::LowerLeft, {0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        dots->positionAlignment = c.alignment;
        // The alignment is a plain field, so the positions have to be worked out again by hand
        // after it changes.
        dots->FreshPositions();
        EXPECT_EQ(dots->pointInitPosition, c.first);
        auto shown = Shown();
        EXPECT_EQ(shown[2]->rectTransform().anchoredPosition(), c.first + Vector2(100, 60));
    }
}

TEST_F(PagePointTest, ColoursChangeWhenAskedAndADestroyedDotIsMadeAgain) {
    MakeDots(3);
    // Colours are applied only on request, so the switch and both colours are set before the first
    // refresh.
    dots->colorChangeState = true;
    dots->colorOn = Color(1, 0, 0, 1);
    dots->colorOff = Color(0, 0, 1, 1);
    StepFrames(2);
    EXPECT_EQ(Shown()[0]->color, Color(1, 0, 0, 1));
    EXPECT_EQ(Shown()[1]->color, Color(0, 0, 1, 1));
    // Leaves an empty slot in the middle of the pool. The next page event must fill that same
    // slot, or the dots after it would no longer match their pages.
    Destroy(Ref<Object>(&dots->pointList[1]->gameObject()));
    StepFrames(1);
    select->SetAndClampNowPageIndex(1);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1]->color, Color(1, 0, 0, 1));
    EXPECT_EQ(shown[0]->color, Color(0, 0, 1, 1));
    // The new dot stands at 0 between its neighbours, so it was placed like the rest and not left
    // at the template's position.
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(DotX(*shown[i]), -50.0f + 50.0f * static_cast<float>(i));
}

TEST_F(PagePointTest, WithoutATemplateADotOfTheOnSpriteIsMade) {
    MakeDots(2, false);
    StepFrames(2);
    // The component fills the empty field with a template it makes itself, then copies that as
    // usual.
    ASSERT_TRUE(dots->pointPrefab);
    EXPECT_EQ(dots->pointPrefab->gameObject().name, "pointPrefab");
    EXPECT_EQ(dots->pointPrefab->sprite.name, "testDotOn");
    EXPECT_EQ(Shown().size(), 2u);
}

// The dot window: 10 pages under a window of 6 (dots 50 apart, so the window is 300 wide).
class PagePointAreaTest : public PagePointTest {
protected:
    // The window component goes on the parent of the row, so moving the row shifts the dots while
    // the window stays still.
    Ref<QuelixScrollListPagePointArea> MakeWindow(int pages) {
        MakeDots(pages);
        area = windowRect->gameObject().AddComponent<QuelixScrollListPagePointArea>();
        area->pagePoint = dots;
        return area;
    }
    // Dots whose centre lies inside the window (its rectangle along x).
    std::vector<int> InWindow() const {
        std::vector<int> out;
        // World positions are compared because moving the row leaves each dot's own anchored
        // position unchanged. In a resting row the dots stand at 25, 75 and 125 either side of the
        // centre, clear of the edges at 150, so the strict comparison does not depend on rounding.
        const float half = windowRect->rect().width / 2;
        const float centre = windowRect->transform().position().x;
        auto shown = Shown();
        for (size_t i = 0; i < shown.size(); ++i) {
            const float x = shown[i]->transform().position().x - centre;
            if (x > -half && x < half) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    Ref<QuelixScrollListPagePointArea> area;
};

TEST_F(PagePointAreaTest, TheRowMovesOnlyAsFarAsTheCurrentDotNeeds) {
    MakeWindow(10);
    StepFrames(2);
    // Six dots at a step of 50.
    EXPECT_FLOAT_EQ(windowRect->rect().width, 300);
    struct Case {
        int page, first, last;
    };
    // The rows build on each other. Page 7 pulls the row on until dot 7 is the last one inside,
    // giving 2 to 7; page 4 already lies in that range, so nothing moves. Going back to page 3
    // from 4 to 9 moves one step, until dot 3 is the first inside.
    for (const Case& c : {Case{0, 0, 5}, Case{7, 2, 7}, Case{4, 2, 7}, Case{9, 4, 9}, Case{3, 3, 8}, Case{0, 0, 5}}) {
        SCOPED_TRACE(c.page);
        select->SetAndClampNowPageIndex(c.page);
        StepFrames(1);
        auto in = InWindow();
        ASSERT_EQ(in.size(), 6u);
        EXPECT_EQ(in.front(), c.first);
        EXPECT_EQ(in.back(), c.last);
    }
}

TEST_F(PagePointAreaTest, SixPagesOrFewerLeaveTheRowWhereItIs) {
    MakeWindow(6);
    // An offset that centring or whole steps of 50 would not produce, so finding it unchanged
    // shows the row was left alone.
    dotsRect->SetAnchoredPosition({20, 0});
    StepFrames(2);
    for (int page : {5, 0, 3}) {
        select->SetAndClampNowPageIndex(page);
        StepFrames(1);
        EXPECT_FLOAT_EQ(dotsRect->anchoredPosition().x, 20);
    }
}

TEST_F(PagePointAreaTest, ArrowsShowWhileDotsHideBeyondTheirSide) {
    MakeWindow(10);
    auto minArrow = Rect("MinArrow", *windowRect, {-160, 0}, {10, 10});
    auto maxArrow = Rect("MaxArrow", *windowRect, {160, 0}, {10, 10});
    area->minArrowFlag = Ref<SceneObject>(&minArrow->gameObject());
    area->maxArrowFlag = Ref<SceneObject>(&maxArrow->gameObject());
    StepFrames(2);
    struct Case {
        int page;
        bool minShown, maxShown;
    };
    // The arrows follow from the visible range: page 0 shows dots 0 to 5 and hides only later
    // ones, page 7 shows 2 to 7 and hides some on both sides, page 9 shows 4 to 9 and hides only
    // earlier ones.
    for (const Case& c : {Case{0, false, true}, Case{7, true, true}, Case{9, true, false}}) {
        SCOPED_TRACE(c.page);
        select->SetAndClampNowPageIndex(c.page);
        StepFrames(1);
        EXPECT_EQ(minArrow->gameObject().activeSelf(), c.minShown);
        EXPECT_EQ(maxArrow->gameObject().activeSelf(), c.maxShown);
        auto in = InWindow();
        auto shown = Shown();
        for (size_t i = 0; i < shown.size(); ++i) {
            const bool inside = std::find(in.begin(), in.end(), static_cast<int>(i)) != in.end();
            // A dot outside the window has its image disabled while its object stays active, so
            // Shown still lists it and the indices still match the pages.
            EXPECT_EQ(shown[i]->enabled(), inside) << "dot " << i;
        }
    }
}

TEST_F(PagePointAreaTest, AnotherAlignmentIsCentredFirst) {
    MakeWindow(10);
    dots->positionAlignment = TextAnchor::LowerLeft;
    // The window's arithmetic counts from the middle of the row, so both this corner pivot and the
    // alignment have to be replaced before the row is moved.
    dotsRect->SetPivot({0, 0});
    StepFrames(2);
    EXPECT_EQ(dots->positionAlignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(dotsRect->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(InWindow().size(), 6u);
}

TEST_F(PagePointAreaTest, AWindowWithoutADotStepDoesNotMove) {
    MakeWindow(10);
    // With a step of zero there is no distance to move the row by, so even page 8 of 10 leaves it
    // in place. The axis then reads Vertical, the same as for a true vertical step.
    dots->pointOffset = {0, 0};
    StepFrames(2);
    EXPECT_EQ(area->axisDirection(), RectAxis::Vertical);
    select->SetAndClampNowPageIndex(8);
    StepFrames(2);
    EXPECT_EQ(dotsRect->anchoredPosition(), Vector2(0, 0));
}

TEST_F(PagePointAreaTest, AVerticalRowMovesAlongY) {
    MakeWindow(10);
    dots->pointOffset = {0, 50};
    StepFrames(2);
    EXPECT_EQ(area->axisDirection(), RectAxis::Vertical);
    EXPECT_FLOAT_EQ(windowRect->rect().height, 300);
    // In a centred row the window reaches dots up to 125, so dot 9 at 225 needs two steps of 50,
    // which is a shift of -100.
    select->SetAndClampNowPageIndex(9);
    StepFrames(1);
    // Dot 9 sits at 225 in the row; the row moved down by whole steps to keep it in the window.
    EXPECT_FLOAT_EQ(dotsRect->anchoredPosition().y, -100);
    EXPECT_FLOAT_EQ(dotsRect->anchoredPosition().x, 0);
}

}  // namespace
