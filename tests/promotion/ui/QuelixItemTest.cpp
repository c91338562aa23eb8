/*
 * Exercises the base widget's timing through a fake whose readiness and picks the test controls,
 * then the real video, banner and resource-group widgets against the manager's lists. A widget
 * that is not ready waits with its root hidden and polls on shared frames; once ready it picks a
 * game, fills its main and additional cards and keeps that game until its interval of unscaled
 * time runs out. Display starts this cycle with an immediate check, and Hide makes the next check
 * fill and report afresh. Each widget is built in code under the fixture's canvas, with the card
 * references set before Display is called.
 */
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "engine/core/Engine.h"
#include "promotion/core/QuelixResourceInfoLoader.h"
#include "promotion/ui/QuelixItem.h"
#include "tests/promotion/ui/CardFixture.h"

using namespace card_fixture;

// A widget kind whose readiness and picks the test sets, so that the base's timing shows.
class FakeQuelixItem : public QuelixItem {
    ENGINE_COMPONENT(FakeQuelixItem, QuelixItem)

public:
    bool ready = false;
    std::vector<Game> games;  // picked in turn
    // Counts calls that had a game to give, since an empty list returns before the increment. With
    // two games the picks run a, b, a and so on.
    int picks = 0;
    // Lets a test count how often the base asks for readiness, which is how the polling rhythm
    // becomes visible.
    int readinessTests = 0;
    bool IsQuelixInfoReady() override {
        ++readinessTests;
        return ready;
    }

protected:
    Game GetQuelixInfo(const Game& cullItem) override {
        return games.empty() ? nullptr : games[picks++ % games.size()];
    }
};
ENGINE_REGISTER(FakeQuelixItem) {}

// No template of this name exists.
class FakeQuelixItemWithoutTemplate : public QuelixItem {
    ENGINE_COMPONENT(FakeQuelixItemWithoutTemplate, QuelixItem)
};
ENGINE_REGISTER(FakeQuelixItemWithoutTemplate) {}

namespace {
Game MakeGame(const std::string& id) {
    return ParseGame(R"({"game_id":")" + id + R"(","name":"Game )" + id + R"(","resources":[)" +
                     Resource("icon" + id, 0) + "]}");
}
}  // namespace

class QuelixItemTest : public CardFixture {
protected:
    // A widget with a root holding the main card and one more card; both with an icon slot.
    FakeQuelixItem& NewWidget(const std::string& name = "Widget") {
        auto& widget = NewWidgetOf<FakeQuelixItem>(name);
        widget.games = {a, b};
        return widget;
    }
    // Builds the same tree for whichever widget kind is asked for: the widget's object, a root
    // below it, and two cards below the root. Keeping the root apart from the widget's object
    // matters, because a waiting widget hides the root but must stay active itself to go on
    // polling.
    template <class T>
    T& NewWidgetOf(const std::string& name) {
        auto object = engine::SceneObject::Create(name);
        object->transform().SetParent(&canvas->transform(), false);
        auto root = engine::SceneObject::Create("Root");
        root->transform().SetParent(&object->transform(), false);
        auto& widget = *object->AddComponent<T>();
        widget.itemRoot = root;
        for (int i = 0; i < 2; ++i) {
            auto card = engine::SceneObject::Create("Card" + std::to_string(i));
            card->transform().SetParent(&root->transform(), false);
            auto c = card->AddComponent<QuelixDetailFillItem>();
            c->imageInfos.emplace_back();
            if (i == 0)
                widget.detailItem = c;
            else
                widget.additionDetailItems.push_back(c);
        }
        return widget;
    }
    // An empty string stands for a card without a game, so tests can compare ids without testing
    // the pointer first.
    static std::string Shown(const QuelixItem& w) { return w.detailItem->gameInfo ? w.detailItem->gameInfo->game_id : ""; }

    // Shared records, made once per test: showing "a" again hands over the same pointer, not an
    // equal copy.
    Game a = MakeGame("a"), b = MakeGame("b");
};

TEST_F(QuelixItemTest, AWaitingWidgetShowsItsGameWithinThirtyFramesAndAllPollTogether) {
    auto& first = NewWidget("First");
    // The widgets are created seven frames apart, so countdowns of their own would make them poll
    // on different frames.
    StepFrames(7);
    auto& second = NewWidget("Second");
    StepFrames(1);
    // Readiness is switched on only after both have had a frame in which they were not ready,
    // which leaves them waiting.
    first.ready = second.ready = true;
    int shownAt[2] = {-1, -1};
    // One frame more than the 30-frame period, so a poll falls inside the loop wherever the period
    // stands at its start.
    for (int frame = 0; frame < 31; ++frame) {
        StepFrames(1);
        if (shownAt[0] < 0 && first.itemRoot->activeSelf() && !Shown(first).empty()) shownAt[0] = engine::Time::frameCount();
        if (shownAt[1] < 0 && second.itemRoot->activeSelf() && !Shown(second).empty()) shownAt[1] = engine::Time::frameCount();
    }
    ASSERT_GE(shownAt[0], 0);
    EXPECT_EQ(shownAt[0], shownAt[1]) << "every waiting widget polls on the same frames";
    EXPECT_FALSE(first.waitingToShow());
    EXPECT_EQ(first.additionDetailItems[0]->gameInfo, first.detailItem->gameInfo) << "all cards show the same game";
}

TEST_F(QuelixItemTest, AShownGameIsKeptForTheIntervalOfUnscaledTime) {
    // The second pass runs with scaled time stopped; the swap must come at the same moment as at
    // normal speed.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        auto& w = NewWidget();
        w.ready = true;
        engine::Ref<FakeQuelixItem> handle(&w);
        QuelixItem::Display(handle);
        ASSERT_EQ(Shown(w), "a");
        StepSeconds(19.8f);
        EXPECT_EQ(Shown(w), "a");
        // 19.8 + 0.5 = 20.3 s in total. The first stretch ends before the default interval does
        // and the second carries past it, which brings the next pick, "b".
        StepSeconds(0.5f);
        EXPECT_EQ(Shown(w), "b");
        // The next pass builds a widget of its own whose picks start at zero, so it shows "a"
        // first again.
        engine::Destroy(&w.gameObject());
        StepFrames(1);
    }
}

TEST_F(QuelixItemTest, AnIntervalOfZeroNeverSwapsButWaitingStillPolls) {
    auto& w = NewWidget();
    w.updateTimeInterval = 0;
    // This frame takes the widget's first check out of the way, so that the reset count below
    // holds nothing but polls.
    StepFrames(1);
    w.readinessTests = 0;
    // 90 frames at one poll per 30 give exactly three readiness tests, wherever in the period the
    // count begins.
    StepFrames(90);
    EXPECT_EQ(w.readinessTests, 3) << "a waiting widget asks every 30th frame";
    EXPECT_FALSE(w.itemRoot->activeSelf());
    w.ready = true;
    StepFrames(30);
    ASSERT_EQ(Shown(w), "a");
    // A minute is far beyond the default interval, so a zero taken as "use the default" would show
    // up here as a swap to "b".
    StepSeconds(60);
    EXPECT_EQ(Shown(w), "a");
    EXPECT_EQ(w.picks, 1);
}

TEST_F(QuelixItemTest, TheSameRecordAgainNeitherRefillsNorReportsUntilTheWidgetWasHidden) {
    auto& w = NewWidget();
    // With a single game each pick returns the record already on the cards.
    w.games = {a};
    w.ready = true;
    w.updateTimeInterval = 1;
    engine::Ref<FakeQuelixItem> handle(&w);
    QuelixItem::Display(handle);
    StepFrames(1);
    ASSERT_EQ(Impressions(), 2) << "main and additional card";
    // At an interval of 1 s this leaves room for several checks. The picks go up while the
    // impressions stay at 2, so it is the unchanged record that holds back the report, not a
    // missing check.
    StepSeconds(3.1f);
    EXPECT_GE(w.picks, 3);
    EXPECT_EQ(Impressions(), 2);
    EXPECT_FALSE(w.detailItem->hasWaitingDisplayAction());

    QuelixItem::Hide(handle);
    EXPECT_FALSE(w.gameObject().activeSelf());
    // Hiding must make the widget forget which record it showed; otherwise this check would find
    // the same game and report nothing. Two cards report once more, so 2 becomes 4.
    QuelixItem::Display(handle);
    StepFrames(1);
    EXPECT_EQ(Impressions(), 4) << "the first check after a hide refills and reports the same game";
}

TEST_F(QuelixItemTest, NotReadyHidesTheRootAndClearsEveryCard) {
    auto& w = NewWidget();
    w.ready = true;
    engine::Ref<FakeQuelixItem> handle(&w);
    QuelixItem::Display(handle);
    ASSERT_TRUE(w.itemRoot->activeSelf());
    ASSERT_TRUE(w.additionDetailItems[0]->gameInfo);
    w.ready = false;
    // Readiness is not watched between checks: the change takes effect when the default interval
    // has run out and the content check asks again.
    StepSeconds(20.1f);
    EXPECT_FALSE(w.itemRoot->activeSelf());
    EXPECT_FALSE(w.detailItem->gameInfo);
    EXPECT_FALSE(w.additionDetailItems[0]->gameInfo);
    EXPECT_FALSE(w.detailItem->imageInfos[0].infoLoader);
    EXPECT_TRUE(w.waitingToShow());
}

TEST_F(QuelixItemTest, APickOfNoneClearsTheCardsButKeepsTheRoot) {
    auto& w = NewWidget();
    w.ready = true;
    // Ready but with nothing to pick: unlike a widget that is not ready, this one keeps its root
    // active and merely empties the cards.
    w.games.clear();
    engine::Ref<FakeQuelixItem> handle(&w);
    QuelixItem::Display(handle);
    EXPECT_TRUE(w.itemRoot->activeSelf());
    EXPECT_FALSE(w.detailItem->gameInfo);
}

TEST_F(QuelixItemTest, AWidgetWithoutItsCardLogsAndKeepsItsState) {
    auto& w = NewWidget();
    w.ready = true;
    w.detailItem.Reset();
    ExpectLogLine("no detailItem");
    engine::Ref<FakeQuelixItem> handle(&w);
    // Both root states are tried because a check that went on without the main card could either
    // show or hide the root, and one state alone would hide one of these changes.
    for (bool rootActive : {true, false}) {
        w.itemRoot->SetActive(rootActive);
        QuelixItem::Display(handle);
        // Long enough for one poll of a waiting widget, so the periodic path is covered as well as
        // the direct call.
        StepFrames(31);
        EXPECT_EQ(w.itemRoot->activeSelf(), rootActive);
        EXPECT_TRUE(w.waitingToShow());
        EXPECT_FALSE(w.additionDetailItems[0]->gameInfo) << "no card is filled";
    }
}

TEST_F(QuelixItemTest, CreationFailuresLogAndLeaveNothingBehind) {
    // Two ways for creation to fail: no template has the type's name, or the template exists but
    // lacks the component.
    ExpectLogLine("Can't find target item:(FakeQuelixItemWithoutTemplate). ( didn't have target prefab)");
    ExpectLogLine("Can't find target item:(FakeQuelixItem). ( didn't containt target compoment in prefab)");
    engine::Ref<FakeQuelixItemWithoutTemplate> missing;
    engine::Ref<FakeQuelixItem> withoutComponent;
    // Repeating the calls shows that a failure is neither remembered nor logged just once; the
    // count of 3 at the end relies on it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(QuelixItem::Display(missing));
        EXPECT_FALSE(QuelixItem::CheckAndCreate(withoutComponent, true));
    }
    // The search waits a frame, so that a copy destroyed during the calls has time to leave the
    // scene.
    StepFrames(1);
    EXPECT_FALSE(engine::SceneObject::Find("FakeQuelixItem")) << "no copy of the template is left in the scene";
    EXPECT_EQ(log.Count("didn't containt target compoment in prefab"), 3);
}

// The video item and the resource-group item against the manager itself: what each reads from
// it is what tells them apart from the banner.
class QuelixItemKindsTest : public QuelixItemTest {
protected:
    // The base has to run first, since it provides the manager whose flag is switched on here.
    void SetUp() override {
        QuelixItemTest::SetUp();
        m->quelixFlag->enable_promote_other = true;
    }
    // A game with one medium of each type, each already downloaded unless told otherwise.
    Game GameWith(const std::string& id, std::vector<QuelixResourceType> types, bool downloaded = true) {
        std::string res;
        for (auto t : types)
            res += (res.empty() ? "" : ",") + Resource(id + std::to_string(static_cast<int>(t)), static_cast<int>(t));
        // Resource ids join the game id and the type's number, so media of one game do not
        // collide; the icon of game "both", of type 0, is "both0".
        Game g = ParseGame(R"({"game_id":")" + id + R"(","name":"Game )" + id + R"(","resources":[)" + res + "]}");
        for (const auto& r : g->resources) {
            if (!downloaded) continue;
            // A finished download is imitated by putting a loader already in the Success state
            // into the manager's array for that type. Nothing is fetched, and a game made with
            // downloaded = false gets no loader here.
            auto loader = std::make_shared<QuelixResourceInfoLoader>(r);
            loader->state = QuelixResourceInfoLoaderState::Success;
            QuelixResourceInfoLoaderArray::GetLoaders(m->items, r->resource_type).push_back(loader);
        }
        return g;
    }
    // The games a widget shows over a number of content checks.
    std::set<std::string> ShownOver(QuelixItem& w, int checks) {
        std::set<std::string> seen;
        // Each step of 0.06 s outlasts the interval of 0.05 s, and clearing the time left makes
        // the first step count too. The short interval stays on the widget after the call, which
        // later steps in a test may rely on.
        w.updateTimeInterval = 0.05f;
        w.updateTimeLeft = 0;
        for (int i = 0; i < checks; ++i) {
            StepSeconds(0.06f);
            seen.insert(Shown(w));
        }
        return seen;
    }
    template <class T>
    T& Displayed(const std::string& name, std::vector<QuelixResourceType> types = {}) {
        auto& w = NewWidgetOf<T>(name);
        // The types must be set before Display, whose first check already tests readiness. With if
        // constexpr the assignment is not compiled for the other kinds, so they need no such
        // member.
        if constexpr (std::is_same_v<T, QuelixItem_UnSpecialItem>) w.resourceTypes = std::move(types);
        engine::Ref<T> handle(&w);
        QuelixItem::Display(handle);
        return w;
    }
};

TEST_F(QuelixItemKindsTest, TheVideoItemShowsOnlyGamesOfTheVideoListWhoseVideoIsDownloaded) {
    using T = QuelixResourceType;
    Game icon = GameWith("icon", {T::Icon}), video = GameWith("video", {T::Icon, T::ShortVideo}),
         pending = GameWith("pending", {T::ShortVideo}, false);
    // "pending" is in both lists but has no finished loader, so it must appear in neither widget;
    // "icon" is missing from the video list alone.
    m->quelixGames = {icon, video, pending};
    m->quelixVideoGames = {video, pending};
    auto& v = Displayed<QuelixVideo>("Video");
    auto& banner = Displayed<QuelixBanner>("Banner");
    EXPECT_TRUE(v.itemRoot->activeSelf());
    EXPECT_EQ(ShownOver(v, 12), std::set<std::string>{"video"});
    EXPECT_EQ(ShownOver(banner, 12), (std::set<std::string>{"icon", "video"})) << "the banner reads the whole list";

    // Icon games ready, no video game: the banner shows, the video item waits.
    m->quelixVideoGames.clear();
    // The list of games found ready is emptied along with its source, so that "video" cannot be
    // served from it.
    m->quelixVideoResourceReadyGames.clear();
    // ShownOver left both widgets at an interval of 0.05 s, so this one step brings a new check on
    // each.
    StepSeconds(0.06f);
    EXPECT_TRUE(v.waitingToShow());
    EXPECT_FALSE(v.itemRoot->activeSelf());
    EXPECT_FALSE(v.detailItem->gameInfo);
    EXPECT_FALSE(banner.waitingToShow());
}

TEST_F(QuelixItemKindsTest, TheResourceGroupItemShowsGamesHavingEveryTypeItAsksFor) {
    using T = QuelixResourceType;
    // For icon plus short video only "both" qualifies: "icon" and "video" lack one type each, and
    // "late" has the types but not the downloads.
    m->quelixGames = {GameWith("icon", {T::Icon}), GameWith("both", {T::Icon, T::ShortVideo}),
                      GameWith("video", {T::ShortVideo}), GameWith("late", {T::Icon, T::ShortVideo}, false)};
    auto& group = Displayed<QuelixItem_UnSpecialItem>("Group", {T::ShortVideo, T::Icon});
    auto& same = Displayed<QuelixItem_UnSpecialItem>("Same", {T::Icon, T::ShortVideo});
    auto& videoOnly = Displayed<QuelixItem_UnSpecialItem>("VideoOnly", {T::ShortVideo});
    auto& nothingAsked = Displayed<QuelixItem_UnSpecialItem>("NothingAsked");
    EXPECT_EQ(ShownOver(group, 12), std::set<std::string>{"both"});
    EXPECT_EQ(ShownOver(same, 12), std::set<std::string>{"both"});
    EXPECT_EQ(ShownOver(videoOnly, 12), (std::set<std::string>{"both", "video"}));
    // "Group" and "Same" share one entry, "VideoOnly" has the other, and the widget that asks for
    // nothing adds none.
    EXPECT_EQ(m->unSpeicalItemResourceReadyInfoList.size(), 2u)
        << "one group per set of types, whatever the order they are listed in";
    EXPECT_TRUE(nothingAsked.waitingToShow()) << "a widget asking for no media is never ready";
    EXPECT_FALSE(nothingAsked.itemRoot->activeSelf());
}
