/*
 * Checks a scroll list that shows games in pooled cards, from paging and culling through content
 * sizing to scrollbar tweens. NewList builds a scroll view in code and puts the list on it. A test
 * then sets the list's public fields and steps a frame, because Init runs on that frame and must
 * find the fields in place. Games arrive directly through SetInfos and AddInfos, or from the games
 * the manager holds. Outcomes are read from the pool, the flag objects, the log and the content
 * rectangle after a forced canvas pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "promotion/ui/QuelixScrollList.h"
#include "tests/promotion/ui/CardFixture.h"

using namespace card_fixture;
using engine::Vector2;

namespace {

// Builds the game as JSON text and has it parsed, so its fields are filled the way the parser
// fills them. MakeGame(2, false) parses {"game_id":"g2","name":"Game 2","resources":[]}, and that
// empty array is what lets the culling test have a game rejected for its missing icon.
Game MakeGame(int i, bool withIcon = true) {
    const std::string id = "g" + std::to_string(i);
    return ParseGame(R"({"game_id":")" + id + R"(","name":"Game )" + std::to_string(i) + R"(","resources":[)" +
                     (withIcon ? Resource("icon" + id, 0) : std::string()) + "]}");
}

// Covers the ids from "from" up to but excluding from + count: MakeGames(10, 2) gives g10 and g11.
// Tests compare against these ids, so the numbering has to stay consecutive.
QuelixScrollList::Games MakeGames(int from, int count) {
    QuelixScrollList::Games games;
    for (int i = from; i < from + count; ++i) games.push_back(MakeGame(i));
    return games;
}

enum class Kind { Vertical, Horizontal, Grid };

// Reads the card's own switch and not that of its parents. Entries are dereferenced unchecked, so
// a test that destroys a card must let the list refill its pool before counting.
int ActiveCount(const std::vector<engine::Ref<QuelixDetailFillItem>>& items) {
    int n = 0;
    for (auto& c : items) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
}

}  // namespace

// A scroll view of the given size under the canvas; its content carries the layout group and
// holds the hidden card template (with its size as a layout element) and, when asked, a filler.
class QuelixScrollListTest : public CardFixture {
protected:
    // L selects the list class, so the same view can carry the plain list or one that loads from
    // the manager. The returned reference points to a component that lives on the scene object.
    // Init has not run when this returns, which gives the caller the chance to set limits, culling
    // and flags before stepping the first frame.
    template <class L = QuelixScrollList>
    L& NewList(Kind kind, Vector2 show, Vector2 cell, float spacing, bool filler = false) {
        auto view = engine::SceneObject::Create("Scroll");
        view->transform().SetParent(&canvas->transform(), false);
        auto viewRect = view->AddComponent<engine::RectTransform>();
        viewRect->SetSizeDelta(show);
        auto scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = kind == Kind::Horizontal;
        scroll->vertical = kind != Kind::Horizontal;
        auto content = engine::SceneObject::Create("Content");
        content->transform().SetParent(&view->transform(), false);
        auto contentRect = content->AddComponent<engine::RectTransform>();
        // The content is pinned to the edge where scrolling starts and stretched across the other
        // axis. A size delta of 0 therefore means "as wide (or high) as the view", while the
        // scrolling axis takes the delta as its real length. With the pivot on the same edge,
        // added length extends away from the start.
        if (kind == Kind::Horizontal) {
            contentRect->SetAnchorMin(Vector2(0, 0));
            contentRect->SetAnchorMax(Vector2(0, 1));
            contentRect->SetPivot(Vector2(0, 0.5f));
            contentRect->SetSizeDelta(Vector2(show.x, 0));
        } else {
            contentRect->SetAnchorMin(Vector2(0, 1));
            contentRect->SetAnchorMax(Vector2(1, 1));
            contentRect->SetPivot(Vector2(0.5f, 1));
            contentRect->SetSizeDelta(Vector2(0, show.y));
        }
        scroll->content = contentRect;
        if (kind == Kind::Grid) {
            auto grid = content->AddComponent<engine::GridLayoutGroup>();
            grid->spacing = Vector2(spacing, spacing);
        } else if (kind == Kind::Vertical) {
            content->AddComponent<engine::VerticalLayoutGroup>()->spacing = spacing;
        } else {
            content->AddComponent<engine::HorizontalLayoutGroup>()->spacing = spacing;
        }
        auto card = engine::SceneObject::Create("CardTemplate");
        card->transform().SetParent(&content->transform(), false);
        card->AddComponent<engine::RectTransform>()->SetSizeDelta(cell);
        auto element = card->AddComponent<engine::LayoutElement>();
        element->minWidth = cell.x;
        element->minHeight = cell.y;
        auto prefab = card->AddComponent<QuelixDetailFillItem>();
        auto icon = engine::SceneObject::Create("Icon");
        icon->transform().SetParent(&card->transform(), false);
        // One icon slot gives the card an image to fill, matching the icon resource that MakeGame
        // adds by default.
        QuelixDetailFillItem::ImageInfo slot;
        slot.resourceType = QuelixResourceType::Icon;
        slot.image = icon->AddComponent<engine::Image>();
        prefab->imageInfos.push_back(slot);
        // The template sits inside the content next to the cards made from it, so it has to be
        // inactive or it would take up room in the layout.
        card->SetActive(false);

        auto& list = *view->AddComponent<L>();
        list.scrollRect = scroll;
        list.itemParent = contentRect;
        list.itemPrefab = prefab;
        // Without a filler the prefab reference stays unset, and the sizing tests that skip it see
        // the effect of the cards alone.
        if (filler) {
            auto cellObject = engine::SceneObject::Create("FillerTemplate");
            cellObject->transform().SetParent(&content->transform(), false);
            cellObject->AddComponent<engine::RectTransform>()->SetSizeDelta(cell);
            cellObject->SetActive(false);
            list.minAreaEmptySpaceItemPrefab = engine::Ref<engine::Transform>(&cellObject->transform());
        }
        // Lays out the new objects now, so the rectangles have their sizes before the list first
        // measures them.
        engine::Canvas::ForceUpdateCanvases();
        return list;
    }
    // The object starts inactive, so finding it active later shows that the list switched it on.
    // Tests that expect a flag to be switched off activate it first.
    engine::Ref<engine::SceneObject> Flag(const std::string& name) {
        auto o = engine::SceneObject::Create(name);
        o->SetActive(false);
        return o;
    }
    // Layout is brought up to date before the size is read, otherwise the value could date from
    // before the last fill. Component 0 of the result is the width and 1 the height, which the
    // axis loop relies on.
    static Vector2 ContentSize(QuelixScrollList& list) {
        engine::Canvas::ForceUpdateCanvases();
        return list.scrollRect->content->rect().size();
    }
    // The manager serves the other games from what it holds: pages of pageSize, end reached.
    void HoldOtherGames(const QuelixScrollList::Games& games, int pageSize) {
        m->unQuelixGames = games;
        m->unQuelixGamesPageElementCount = pageSize;
        m->unQuelixGamesCurrentPage = -1;
    }
};

TEST_F(QuelixScrollListTest, AListThatNeverGotAGameShowsOnlyTheEmptyFlags) {
    auto& list = NewList(Kind::Vertical, {400, 400}, {300, 100}, 10);
    auto empty = Flag("Empty"), has = Flag("Has"), loading = Flag("Loading"), drag = Flag("Drag"), all = Flag("All");
    // These two begin active, so the checks below prove that Init turns them off and not merely
    // that it leaves them alone.
    has->SetActive(true);
    drag->SetActive(true);
    list.emptyItemFlags = {empty};
    list.hasItemsFlags = {has};
    list.loadingMoreContentFlags = {loading};
    list.dragToLoadMoreContentFlags = {drag};
    list.hasLoadAllContentFlags = {all};
    StepFrames(1);  // Init on the first frame
    EXPECT_TRUE(list.items.empty());
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_FALSE(has->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(drag->activeSelf());
    EXPECT_FALSE(all->activeSelf());

    // A null page counts as the end of the content: nothing is added, the loaded mark is set, and
    // the empty flag stays on beside the all-content flag.
    list.AddInfos(nullptr);
    EXPECT_TRUE(list.hasLoadAllContent);
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_TRUE(all->activeSelf()) << "all content loaded shows even on an empty list";
    EXPECT_FALSE(drag->activeSelf());
}

TEST_F(QuelixScrollListTest, CardsFollowTheGamesAndTheFlagsFollowThePool) {
    auto& list = NewList(Kind::Vertical, {400, 400}, {300, 100}, 10);
    auto empty = Flag("Empty"), has = Flag("Has"), drag = Flag("Drag");
    list.emptyItemFlags = {empty};
    list.hasItemsFlags = {has};
    list.dragToLoadMoreContentFlags = {drag};
    StepFrames(1);
    auto five = MakeGames(1, 5);
    list.SetInfos(&five);
    ASSERT_EQ(list.items.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(list.items[i]->gameInfo);
        EXPECT_EQ(list.items[i]->gameInfo->game_id, "g" + std::to_string(i + 1));
        EXPECT_EQ(list.items[i]->transform().parent(), &list.itemParent->transform());
        EXPECT_TRUE(list.items[i]->hasWaitingDisplayAction()) << "each filled card arms its impression";
    }
    EXPECT_FALSE(list.itemPrefab->gameObject().activeSelf()) << "the template in the scene stays hidden";
    EXPECT_TRUE(has->activeSelf());
    EXPECT_TRUE(drag->activeSelf());

    // SetInfos replaces the games instead of appending. Cards 0 and 1 are refilled with g10 and
    // g11, and the three left over are deactivated but stay in the pool for later fills.
    auto two = MakeGames(10, 2);
    list.SetInfos(&two);
    EXPECT_EQ(list.items.size(), 5u) << "cards are never destroyed by the list";
    EXPECT_EQ(ActiveCount(list.items), 2);
    EXPECT_EQ(list.items[0]->gameInfo->game_id, "g10");
    EXPECT_TRUE(has->activeSelf()) << "the pool, not the game count, decides";
    EXPECT_FALSE(empty->activeSelf());

    // A card destroyed elsewhere leaves the pool and is made again on the next fill.
    engine::Destroy(&list.items[1]->gameObject());
    // The frame lets the destruction finish before the refill. The four remaining cards are then
    // joined by one new card, and g5 on the last index shows that cards and games still line up.
    StepFrames(1);
    list.SetInfos(&five);
    EXPECT_EQ(list.items.size(), 5u);
    EXPECT_EQ(ActiveCount(list.items), 5);
    EXPECT_EQ(list.items[4]->gameInfo->game_id, "g5");
}

TEST_F(QuelixScrollListTest, EveryFilledCardReportsItsImpression) {
    auto& list = NewList(Kind::Vertical, {400, 400}, {300, 100}, 10);
    StepFrames(1);
    auto three = MakeGames(1, 3);
    list.AddInfos(&three);
    // Without a gate every card reports on its next frame; the last one sends the batch.
    StepFrames(2);
    EXPECT_EQ(Impressions(), 3);
    // Reporting uses up the waiting action that the fill armed, so a card that has reported has
    // nothing left to send.
    for (auto& card : list.items) EXPECT_FALSE(card->hasWaitingDisplayAction());
}

// Init brings g1 to g4, which is below the limit of 5, so loading may go on. The second page
// offers g5 to g8, but there is room for one, and reaching the limit marks the content as loaded.
// The third call must then change nothing.
TEST_F(QuelixScrollListTest, ALimitOfFiveWithPagesOfFourTakesOneGameFromThePageAfter) {
    HoldOtherGames(MakeGames(1, 8), 4);
    auto& list = NewList<QuelixScrollList_UnQuelixGames>(Kind::Vertical, {400, 400}, {300, 100}, 10);
    list.maxCountLimit = 5;
    StepFrames(1);
    ASSERT_EQ(list.infos.size(), 4u);
    EXPECT_FALSE(list.hasLoadAllContent);
    list.LoadNextPage();
    ASSERT_EQ(list.infos.size(), 5u);
    EXPECT_EQ(list.infos[4]->game_id, "g5");
    EXPECT_TRUE(list.hasLoadAllContent);
    list.LoadNextPage();
    EXPECT_EQ(list.infos.size(), 5u) << "nothing is asked once all content is loaded";
}

// The first page holds four games and g2 is culled, leaving three. The next request must count the
// four received, not the three kept: starting at index 3 would bring g4 a second time. The second
// page adds g5 to g8, so 3 + 4 = 7 games remain.
TEST_F(QuelixScrollListTest, AListThatCullsAsksForTheNextPageAfterTheGamesItReceived) {
    auto games = MakeGames(1, 8);
    games[1] = MakeGame(2, /*withIcon*/ false);  // culled from the first page
    HoldOtherGames(games, 4);
    auto& list = NewList<QuelixScrollList_UnQuelixGames>(Kind::Vertical, {400, 400}, {300, 100}, 10);
    // Must be set before the first frame, because culling applies to the page that Init loads.
    list.resourceTypes = {QuelixResourceType::Icon};
    StepFrames(1);
    ASSERT_EQ(list.infos.size(), 3u);
    EXPECT_TRUE(log.Contains("didn't match require resource types:(1)"));
    list.LoadNextPage();
    std::set<std::string> ids;
    // insert() returns false in .second when the id is already in the set, so a repeated game is
    // reported by its id.
    for (auto& g : list.infos) EXPECT_TRUE(ids.insert(g->game_id).second) << g->game_id << " came twice";
    EXPECT_EQ(list.infos.size(), 7u);
    EXPECT_TRUE(list.hasLoadAllContent) << "the manager signals the end after the last range";
}

// The page itself is neither null nor empty, yet both games are dropped. The list treats a page
// with nothing left as the end, the same as a null page.
TEST_F(QuelixScrollListTest, APageCulledToNothingMarksAllContentLoaded) {
    auto& list = NewList(Kind::Vertical, {400, 400}, {300, 100}, 10);
    list.cullEmptyOfferWallReward = true;
    StepFrames(1);
    QuelixScrollList::Games page = {MakeGame(1), MakeGame(2)};  // neither carries a reward
    list.AddInfos(&page);
    EXPECT_TRUE(list.infos.empty());
    EXPECT_TRUE(list.hasLoadAllContent);
}

// The token is judged as a number and not as text. " -5 " passes because surrounding blanks are
// tolerated and a negative value is not zero, while "abc" and the empty text count as no reward. A
// valid token of 30 still fails when the description is empty.
TEST_F(QuelixScrollListTest, OfferWallCullingKeepsGamesWithADescriptionAndANonZeroReward) {
    struct Case {
        const char* token;
        const char* desc;
        bool kept;
    };
    for (auto c : {Case{"30", "Play", true}, Case{" -5 ", "Play", true}, Case{"0", "Play", false},
                   Case{"abc", "Play", false}, Case{"", "Play", false}, Case{"30", "", false}}) {
        SCOPED_TRACE(std::string(c.token) + "/" + c.desc);
        auto game = MakeGame(1);
        game->gtoken = c.token;
        game->gtoken_desc = c.desc;
        EXPECT_EQ(QuelixScrollList::CheckAllowOfferWall(*game), c.kept);
    }
}

// With no promoted games held, the request made on the first frame stays open. Further Init calls
// find it waiting and do not start another, so the games arrive once: three infos after three Init
// calls, not six or nine.
TEST_F(QuelixScrollListTest, ThePromotedKindTakesTheWholeListAndAsksOnlyOnce) {
    auto& list = NewList<QuelixScrollList_QuelixGames>(Kind::Vertical, {400, 400}, {300, 100}, 10);
    list.showDebugLog = true;
    StepFrames(1);
    ASSERT_TRUE(list.currentRequest());
    EXPECT_TRUE(list.currentRequest()->InRequesting()) << "no promoted games yet";
    list.Init();
    EXPECT_TRUE(log.Contains("In Requesting"));
    m->quelixGames = MakeGames(1, 3);
    list.Init();  // still the same handle waiting
    m->GetQuelixGameInfos(nullptr, nullptr);  // the manager serves its waiting handles
    EXPECT_EQ(list.infos.size(), 3u);
    EXPECT_TRUE(list.currentRequest()->isDone());
}

// A line of n cells needs n cells and n - 1 gaps. Three cells of 100 with gaps of 10 take 320, so
// 320 gives 3, and 330 with a padding of 10 gives 3 as well. Two cells need 210, so 209 gives 1
// and 210 gives 2. A cell without size or gap would mean dividing by zero and yields 1.
TEST_F(QuelixScrollListTest, GridLineCountsAndTheirGuards) {
    struct Case {
        float layout, element, space, padding;
        int count;
    };
    for (auto c : {Case{150, 100, 10, 0, 1}, Case{320, 100, 10, 0, 3}, Case{330, 100, 10, 10, 3},
                   Case{209, 100, 10, 0, 1}, Case{210, 100, 10, 0, 2}, Case{500, 0, 0, 0, 1}}) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(QuelixScrollList::GetMaxElementCount(c.layout, c.element, c.space, c.padding, false), c.count);
    }
    // The reverse calculation: 3 * 100 + 2 * 10 + 5 = 325, with the padding counted once.
    EXPECT_FLOAT_EQ(QuelixScrollList::GetMinLayoutSize(3, 100, 10, 5), 325);
}

// Two cells would need 210 of the 150 available, so each of the three cards gets its own line and
// the height is 320.
TEST_F(QuelixScrollListTest, AGridNarrowerThanTwoCellsLaysOutOneCellPerLine) {
    auto& list = NewList(Kind::Grid, {150, 400}, {100, 100}, 10);
    StepFrames(1);
    auto three = MakeGames(1, 3);
    list.SetInfos(&three);
    EXPECT_FLOAT_EQ(ContentSize(list).y, 3 * 100 + 2 * 10);
    // NewList sets neither layoutGroup nor the grid's cell size, so both values checked here were
    // supplied by the list.
    auto* grid = dynamic_cast<engine::GridLayoutGroup*>(list.layoutGroup.get());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->cellSize, Vector2(100, 100)) << "the cell takes the card's size";
}

// Two cards of 100 and one gap of 10 make 210, less than the visible 400. The switch raises the
// content to 400 along the scrolling axis, and both directions are tried because they use
// different anchors and layout groups.
TEST_F(QuelixScrollListTest, SmallContentIsSizedToTheVisibleArea) {
    struct Case {
        Kind kind;
        int axis;
    };
    for (auto c : {Case{Kind::Vertical, 1}, Case{Kind::Horizontal, 0}}) {
        SCOPED_TRACE(c.axis);
        auto& list = NewList(c.kind, {400, 400}, {100, 100}, 10);
        list.limitMinShowAreaSize = true;
        StepFrames(1);
        auto two = MakeGames(1, 2);
        list.SetInfos(&two);
        EXPECT_FLOAT_EQ(ContentSize(list)[c.axis], 400);
        list.limitMinShowAreaSize = false;
        // Changing the switch is a plain assignment, so the size is worked out again by an
        // explicit call, without refilling the cards.
        list.CaculateScrollContentSize();
        EXPECT_FLOAT_EQ(ContentSize(list)[c.axis], 210) << "without the switch the cards' own size";
    }
}

// At a width of 320 a row holds three cells. Seven cards take three rows, 320 high, which does not
// cover 400, so a fourth row brings the height to 430. Four rows have 12 cells, and 12 - 7 leaves
// 5 for fillers.
TEST_F(QuelixScrollListTest, FillersCompleteTheLastRowAndCoverTheVisibleArea) {
    auto& list = NewList(Kind::Grid, {320, 400}, {100, 100}, 10, /*filler*/ true);
    list.limitMinShowAreaSize = true;
    StepFrames(1);
    auto seven = MakeGames(1, 7);
    list.SetInfos(&seven);
    EXPECT_FLOAT_EQ(ContentSize(list).y, 430);
    int shown = 0;
    for (auto& f : list.minAreaEmptySpaceItems) shown += f->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 5);
    // The fillers follow the cards.
    const auto& children = list.itemParent->transform().children();
    // The start values lie outside the range of child indexes, so the first match replaces them. A
    // filler reference is itself a transform and is compared directly, while a card is compared
    // through its transform.
    int lastCard = -1, firstFiller = 1 << 20;
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        for (auto& c : list.items)
            if (&c->transform() == children[static_cast<size_t>(i)]) lastCard = std::max(lastCard, i);
        for (auto& f : list.minAreaEmptySpaceItems)
            if (f.get() == children[static_cast<size_t>(i)]) firstFiller = std::min(firstFiller, i);
    }
    EXPECT_LT(lastCard, firstFiller);

    // Twelve cards fill the four rows by themselves, so the fillers shown before must be hidden
    // again.
    auto twelve = MakeGames(1, 12);
    list.SetInfos(&twelve);  // four full rows: 430 already covers 400
    EXPECT_FLOAT_EQ(ContentSize(list).y, 4 * 100 + 3 * 10);
    shown = 0;
    for (auto& f : list.minAreaEmptySpaceItems) shown += f->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 0);
}

// With no cell size and no spacing, a row adds nothing to the height, and asking how many rows
// cover 400 would divide by zero. The content stays at 0 although the minimum area is switched on,
// and no filler appears.
TEST_F(QuelixScrollListTest, CellsWithoutExtentDivideNothing) {
    auto& list = NewList(Kind::Vertical, {400, 400}, {0, 0}, 0, /*filler*/ true);
    list.limitMinShowAreaSize = true;
    StepFrames(1);
    auto three = MakeGames(1, 3);
    list.SetInfos(&three);
    const float size = ContentSize(list).y;
    EXPECT_TRUE(std::isfinite(size));
    EXPECT_FLOAT_EQ(size, 0);
    for (auto& f : list.minAreaEmptySpaceItems) EXPECT_FALSE(f->gameObject().activeSelf());
}

// The cards take 210 and the active header adds its height of 60, giving 270 with no extra gap.
// The inactive element's 500 is left out.
TEST_F(QuelixScrollListTest, AdditionElementsAddTheirSizeWhenActive) {
    auto& list = NewList(Kind::Vertical, {400, 400}, {300, 100}, 10);
    auto header = engine::SceneObject::Create("Header");
    header->transform().SetParent(&list.itemParent->transform(), false);
    header->AddComponent<engine::RectTransform>()->SetSizeDelta(Vector2(300, 60));
    auto element = header->AddComponent<engine::LayoutElement>();
    auto hidden = engine::SceneObject::Create("Hidden");
    hidden->AddComponent<engine::RectTransform>()->SetSizeDelta(Vector2(300, 500));
    auto hiddenElement = hidden->AddComponent<engine::LayoutElement>();
    hidden->SetActive(false);
    // The empty reference in the middle must be skipped and logged with its index, without
    // stopping the elements after it.
    list.additionElements = {element, engine::Ref<engine::LayoutElement>(), hiddenElement};
    StepFrames(1);
    auto two = MakeGames(1, 2);
    list.SetInfos(&two);
    EXPECT_FLOAT_EQ(ContentSize(list).y, 2 * 100 + 10 + 60);
    EXPECT_TRUE(log.Contains("Scroll additionElements[1] is null!"));
}

TEST_F(QuelixScrollListTest, ScrollTweensRunOnUnscaledTimeToTheEndsTheValueTypeNames) {
    struct Case {
        ScrollbarValueType type;
        float start, end;
    };
    for (auto c : {Case{ScrollbarValueType::OneToZero, 1, 0}, Case{ScrollbarValueType::ZeroToOne, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto& list = NewList(Kind::Vertical, {400, 400}, {300, 100}, 10);
        auto barObject = engine::SceneObject::Create("Bar");
        barObject->transform().SetParent(&canvas->transform(), false);
        barObject->AddComponent<engine::RectTransform>();
        auto bar = barObject->AddComponent<engine::Scrollbar>();
        bar->direction = engine::ScrollbarDirection::BottomToTop;
        list.scrollRect->verticalScrollbar = bar;
        list.scrollbarValueType = c.type;
        list.scrollRect->SetEnabled(false);  // the view would drive the bar from its content
        StepFrames(1);
        // Halfway is equally far from both ends, so either direction of travel shows up as a
        // change.
        bar->SetValue(0.5f);
        // The time scale is global, so it is set back at the end of the pass. The checks in
        // between do not end the test when they fail, so that line is still reached.
        engine::Time::SetTimeScale(0);
        list.ScrollToStart();
        // The first step stops halfway through the 0.5 s tween, and the next 0.3 s carries it past
        // the end.
        StepSeconds(0.25f);
        EXPECT_GT(std::abs(bar->value() - 0.5f), 0.01f) << "moving while the game is paused";
        EXPECT_GT(std::abs(bar->value() - c.start), 0.01f) << "not there before 0.5 s";
        StepSeconds(0.3f);
        EXPECT_NEAR(bar->value(), c.start, 1e-4);
        list.ScrollToEnd();
        StepSeconds(0.6f);
        EXPECT_NEAR(bar->value(), c.end, 1e-4);
        engine::Time::SetTimeScale(1);
    }
}

// A handle size of 0.25 means a quarter of the content is visible and 0.75 can be scrolled, so one
// page is 0.25 / 0.75 = 1/3 of the bar's range. One page from 1 towards 0 ends at 2/3, and two
// pages from 0 also end at 2/3. At size 0.5 a page is the whole range, so three pages back stop at
// 1. At size 1 nothing can be scrolled, the divisor would be 0, and the value stays 0.3.
TEST_F(QuelixScrollListTest, APageStepMovesByOneVisibleLengthAndAFullHandleMovesNothing) {
    auto& list = NewList(Kind::Vertical, {400, 400}, {300, 100}, 10);
    auto barObject = engine::SceneObject::Create("Bar");
    barObject->transform().SetParent(&canvas->transform(), false);
    barObject->AddComponent<engine::RectTransform>();
    auto bar = barObject->AddComponent<engine::Scrollbar>();
    bar->direction = engine::ScrollbarDirection::BottomToTop;
    list.scrollRect->verticalScrollbar = bar;
    StepFrames(1);
    struct Case {
        ScrollbarValueType type;
        float size, from;
        int step;
        float to;
    };
    for (auto c : {Case{ScrollbarValueType::OneToZero, 0.25f, 1, 1, 1 - 1.0f / 3},
                   Case{ScrollbarValueType::ZeroToOne, 0.25f, 0, 2, 2.0f / 3},
                   Case{ScrollbarValueType::OneToZero, 0.5f, 0.5f, -3, 1},
                   Case{ScrollbarValueType::ZeroToOne, 1, 0.3f, 1, 0.3f}}) {
        SCOPED_TRACE(c.to);
        list.scrollbarValueType = c.type;
        list.scrollRect->SetEnabled(false);  // the view would size the handle from its content
        bar->SetSize(c.size);
        bar->SetValue(c.from);
        list.ScrollPageOffset(c.step);
        // Lasts longer than the tween, so no movement is left over when the next case reuses the
        // same bar.
        StepSeconds(0.6f);
        EXPECT_TRUE(std::isfinite(bar->value()));
        EXPECT_NEAR(bar->value(), c.to, 1e-4);
    }
}
