// Statistics batches, start and install statistics, favourite tags, broadcast events and click
// and install attribution, against the local promotion server on the virtual clock.
#include <gtest/gtest.h>

#include "promotion/core/QuelixPlayerPrefs.h"
#include "tests/promotion/core/ManagerServerFixture.h"

namespace {

using namespace manager_server;

const char* kFirst = "/statistic/game/innerfirstclick";
const char* kEach = "/statistic/game/inneratclick";
const char* kInstall = "/statistic/game/innerinstall";
const char* kClick = "/statistic/resource/click";
const char* kShow = "/statistic/resource/show";

// Counts and body indexes refer to all requests of a test, also across RestartRun: the install
// test waits for start statistic 2 and then 3. When adding a click or a restart, raise the later
// numbers in that test as well.
class QuelixEventReportingTest : public ManagerServerFixture {
protected:
    // Flag (account "a1", running game "g1"), an empty promoted list unless scripted otherwise.
    void StartPromotion() {
        server->SetDefault("/game/promote/active/list", {200, PromotedList({}, {})});
        InitAndWaitForList();
    }
    std::vector<std::string> GameIdsOfBatch(const std::string& path, size_t index) const {
        std::vector<std::string> ids;
        // Held in a named value because the loop below walks a part of it; looping over part of a
        // temporary could leave the range dangling.
        const Json body = BodyOf(path, index);
        for (auto& e : body["info"]) ids.push_back(e["game_id"]);
        return ids;
    }
    // With an empty game the type and game stay unset, which is the form of a broadcast that only
    // carries news.
    static std::shared_ptr<QuelixResponseBroadcastInfo> Broadcast(const std::string& id, const std::string& game) {
        auto b = std::make_shared<QuelixResponseBroadcastInfo>();
        b->id = id;
        b->content = "News";
        if (!game.empty()) {
            b->type = "1";
            b->game = ParseGame(game);
        }
        return b;
    }
};

TEST_F(QuelixEventReportingTest, ClicksGoAtOnceThenAtMostOnceAMinuteAndAThirdClickTakesTheWaitingOneAlong) {
    StartPromotion();
    const float t0 = QuelixSystemManagers::NowTime();
    m->AddClickEvent(*Card(GameJson("c1"), {"r1", "r2"}));
    ASSERT_TRUE(WaitFor(kClick, 1));
    EXPECT_EQ(BodyOf(kClick)["info"], (Json{{{"game_id", "c1"}, {"resource_ids", {"r1", "r2"}}}}));
    EXPECT_EQ(BodyOf(kClick)["device_id"], engine::App::deviceUniqueIdentifier());

    StepSeconds(30);
    m->AddClickEvent(*Card(GameJson("c2"), {"r3"}));
    // Gives a wrongly sent request the chance to arrive, so that the unchanged count means
    // something.
    Settle();
    EXPECT_EQ(CountOf(kClick), 1) << "a second click 30 s later waits";

    // Steps to a fixed point after t0, whatever time the waits above used up. At 70 s the minute
    // since the first click is over, and the 30 s click is still queued.
    StepSeconds(t0 + 70 - QuelixSystemManagers::NowTime());
    m->AddClickEvent(*Card(GameJson("c3"), {"r4"}));
    ASSERT_TRUE(WaitFor(kClick, 2));
    // The waiting entry leads and the new click follows it in the same batch.
    EXPECT_EQ(GameIdsOfBatch(kClick, 1), (std::vector<std::string>{"c2", "c3"}));
}

TEST_F(QuelixEventReportingTest, ImpressionsWithoutTheFlagLeaveByTheFallbackAndACardWithoutMediaIdsAddsNothing) {
    StartPromotion();
    const float start = QuelixSystemManagers::NowTime();
    // The test steps to second 58 next, so it needs a start well before that; a slow start-up
    // stops here and not in a confusing count later.
    ASSERT_LT(start, 50) << "the first fallback comes 60 s after start-up";
    m->AddDisplayedEvent(*Card(GameJson("d1"), {"r1"}));
    StepSeconds(58 - start);
    Settle();
    EXPECT_EQ(CountOf(kShow), 0);
    // Moves from about 58 s to 61 s, just past the first fallback at 60 s.
    StepSeconds(3);
    ASSERT_TRUE(WaitFor(kShow, 1));
    // Taken after the arrival, so it can be slightly later than the real send. Checking at 117 s
    // and then at 122 s leaves room on both sides of the 120 s.
    const float sent = QuelixSystemManagers::NowTime();

    // The next one leaves 120 s after that send, not before.
    m->AddDisplayedEvent(*Card(GameJson("d2"), {"r2"}));
    // Without media ids there is nothing to count, so the card is logged and left out; the batch
    // below holds d2 alone.
    m->AddDisplayedEvent(*Card(GameJson("none"), {}));
    ExpectLogLine("Game none -> Null Quelix Event Resource Ids of Game none, ");
    StepSeconds(sent + 117 - QuelixSystemManagers::NowTime());
    Settle();
    EXPECT_EQ(CountOf(kShow), 1);
    StepSeconds(5);
    ASSERT_TRUE(WaitFor(kShow, 2));
    EXPECT_EQ(GameIdsOfBatch(kShow, 1), std::vector<std::string>{"d2"});

    // With the flag an impression goes at once when its kind is due.
    StepSeconds(61);
    m->AddDisplayedEvent(*Card(GameJson("d3"), {"r3"}), true);
    ASSERT_TRUE(WaitFor(kShow, 3));
}

TEST_F(QuelixEventReportingTest, AFailedBatchIsRequeuedBehindNewerEntries) {
    StartPromotion();
    // The answer is delayed so that c2 is queued while the batch with c1 is still out.
    server->Script(kClick, {500, "down", 300});
    const float t0 = QuelixSystemManagers::NowTime();
    m->AddClickEvent(*Card(GameJson("c1"), {"r1"}));
    m->AddClickEvent(*Card(GameJson("c2"), {"r2"}));  // while the first batch is out
    ASSERT_TRUE(PumpUntil([&] { return log.Count("SendClickEventFail:") == 1; }, 8s, 0.001f));
    // c1 has come back and stands behind c2. Both wait, because a failure does not start a new
    // send by itself.
    EXPECT_EQ(m->currentClickEventIds.size(), 2u);
    // One second past the minute counted from t0, so that adding c3 triggers the send. The order
    // c2, c1, c3 shows where the failed entry was put back.
    StepSeconds(t0 + 61 - QuelixSystemManagers::NowTime());
    m->AddClickEvent(*Card(GameJson("c3"), {"r3"}));
    ASSERT_TRUE(WaitFor(kClick, 2));
    EXPECT_EQ(GameIdsOfBatch(kClick, 1), (std::vector<std::string>{"c2", "c1", "c3"}));
}

TEST_F(QuelixEventReportingTest, TheInstallStatisticGoesOncePerInstallationAcrossRestarts) {
    // Only the first request fails; later ones get the normal answer, so the second run can
    // succeed.
    server->Script("/statistic/game/install", {500, "down"});
    StartPromotion();
    ASSERT_TRUE(PumpUntil([&] { return log.Count("SendGameInstalledEventFail:") == 1; }));
    // The stored mark is set by a successful answer, not by the sending. If it were set on
    // sending, a failed first run would lose the statistic for good.
    EXPECT_FALSE(QuelixPlayerPrefs::hasSendInstalledEvent());

    // The next start tries again and succeeds; the one after sends none.
    RestartRun();
    StartPromotion();
    ASSERT_TRUE(PumpUntil([&] { return log.Count("SendGameInstalledEventSuccess:") == 1; }));
    EXPECT_TRUE(QuelixPlayerPrefs::hasSendInstalledEvent());
    // The start statistic goes out beside it; a restart before it arrives would drop it.
    ASSERT_TRUE(WaitFor("/statistic/game/start", 2));
    RestartRun();
    StartPromotion();
    // The third start statistic shows that this run has got as far as its start-up reports, so a
    // missing install request is not just a late one.
    ASSERT_TRUE(WaitFor("/statistic/game/start", 3));
    Settle();
    // Two requests in three runs: the failed one and the successful one.
    EXPECT_EQ(CountOf("/statistic/game/install"), 2);
    EXPECT_EQ(BodyOf("/statistic/game/install", 1),
              (Json{{"game_id", "g1"}, {"country", "Zone"}, {"lang", "English"}}));
}

TEST_F(QuelixEventReportingTest, ReferrerIdsFollowTheTableForCardsAndBroadcasts) {
    // Being in the first list of the answer is what makes s1 special; o1 is in neither list.
    server->SetDefault("/game/promote/active/list", {200, PromotedList({GameJson("s1")}, {})});
    InitAndWaitForList();
    struct Case {
        const char* what;
        std::function<void()> click;
        Json sent;                 // the first-click body
        const char* recordGameId;  // the install record's game ("" for none)
    };
    // Only one referrer id is filled in each row. A special game names the running game g1,
    // another game the account a1, and a broadcast its own id. For broadcasts game_id is the
    // running game, while the install record is kept under the broadcast's game, as with o2.
    const Case cases[] = {
        {"a special game on a card",
         [&] { m->AddClickEvent(*Card(GameJson("s1"), {"r"})); },
         {{"game_id", "s1"}, {"quelix_account_id", ""}, {"quelix_game_id", "g1"}, {"quelix_broadcast_id", ""}},
         "s1"},
        {"another game on a card",
         [&] { m->AddClickEvent(*Card(GameJson("o1"), {"r"})); },
         {{"game_id", "o1"}, {"quelix_account_id", "a1"}, {"quelix_game_id", ""}, {"quelix_broadcast_id", ""}},
         "o1"},
        {"a broadcast with a game",
         [&] { m->SendBroadcastClickEvent(Broadcast("b1", GameJson("o2"))); },
         {{"game_id", "g1"}, {"quelix_account_id", ""}, {"quelix_game_id", ""}, {"quelix_broadcast_id", "b1"}},
         "o2"},
        {"a broadcast without a game",
         [&] { m->SendBroadcastClickEvent(Broadcast("b2", "")); },
         {{"game_id", "g1"}, {"quelix_account_id", ""}, {"quelix_game_id", ""}, {"quelix_broadcast_id", "b2"}},
         ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.click();
        ++n;
        // The clicks run one by one, so the n-th request of each path belongs to the n-th case and
        // has index n - 1.
        ASSERT_TRUE(WaitFor(kFirst, n));
        ASSERT_TRUE(WaitFor(kEach, n));
        EXPECT_EQ(BodyOf(kFirst, n - 1), c.sent);
        EXPECT_EQ(BodyOf(kEach, n - 1), c.sent) << "the each-click carries the same ids";
        if (*c.recordGameId) {
            auto record = QuelixPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent(c.recordGameId);
            ASSERT_TRUE(record);
            EXPECT_EQ(record->gameUrl, "market://details?id=com." + std::string(c.recordGameId));
        }
    }
    // The records are s1, o1 and o2; b2 has no game that could be installed.
    EXPECT_EQ(QuelixPlayerPrefs::GetInnerInstallOtherRecordData()->size(), 3u) << "a broadcast alone has none";
    // Two card clicks: one sent, one waiting for its minute; the broadcasts added none.
    EXPECT_EQ(CountOf(kClick), 1);
    EXPECT_EQ(m->currentClickEventIds.size(), 1u) << "broadcast clicks add no click statistic";
    // All four answers must be in before the mark of b2 is read, since it is set by the answer and
    // b2 is the last one sent.
    ASSERT_TRUE(PumpUntil([&] { return log.Count("SendGameInnerFirstClickEventSuccess:") == 4; }, 8s, 0.001f));
    auto broadcast = QuelixPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent("b2");
    ASSERT_TRUE(broadcast);
    EXPECT_TRUE(broadcast->hasSendInnerFirstClick);
}

TEST_F(QuelixEventReportingTest, IdsTheFlagNeverNamedGoOutAsNullAndFavouriteTagsNameTheRunningGame) {
    // This flag answer has a game id but no account id, so the account stays unset and not merely
    // empty.
    server->Script("/game/promote/enable",
                   {200, R"({"code":"0000","msg":"success","enable_promote_other":true,"game_id":"g1"})"});
    StartPromotion();
    m->AddClickEvent(*Card(GameJson("o1", R"("tags":[{"tag_id":"t1"},{"tag_id":"t2"}])"), {"r"}));
    m->AddClickEvent(*Card(GameJson("o2"), {"r"}));  // no tags: no favourite event
    ASSERT_TRUE(WaitFor(kFirst, 1));
    // An id that was never given goes out as null, while one that does not apply to this kind of
    // click goes out as an empty string. The stored record keeps the same difference by leaving
    // the optional without a value.
    EXPECT_EQ(BodyOf(kFirst)["quelix_account_id"], nullptr);
    EXPECT_EQ(BodyOf(kFirst)["quelix_game_id"], "");
    EXPECT_FALSE(QuelixPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent("o1")->quelix_account_id.has_value());
    ASSERT_TRUE(WaitFor("/statistic/game/favorite", 1));
    Settle();
    EXPECT_EQ(CountOf("/statistic/game/favorite"), 1);
    // The event carries the running game g1, not the clicked o1, and both tags travel in one
    // request.
    EXPECT_EQ(BodyOf("/statistic/game/favorite"), (Json{{"game_id", "g1"}, {"tags", {"t1", "t2"}}}));
}

TEST_F(QuelixEventReportingTest, FirstClicksGoBeforeEachClicksOneAtATime) {
    StartPromotion();
    // Marks the point after start-up, so only requests caused by the clicks are compared.
    const size_t from = server->RequestCount();
    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    m->AddClickEvent(*Card(GameJson("B"), {"r"}));
    ASSERT_TRUE(WaitFor(kEach, 3));
    Settle();
    // Three clicks on two games give two first-clicks, as A needs only one, and three each-clicks.
    // The first-click of B overtakes the each-clicks of A that were queued before it.
    EXPECT_EQ(PathsSince(from, {kFirst, kEach}), (std::vector<std::string>{kFirst, kFirst, kEach, kEach, kEach}));
    std::vector<std::string> order;
    for (auto& r : server->Requests())
        if (r.path == kFirst || r.path == kEach) order.push_back(Json::parse(r.body)["game_id"]);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A", "A", "B"}));
    EXPECT_EQ(QuelixPlayerPrefs::GetInnerInstallOtherRecordData()->size(), 2u) << "one install record per game";
}

TEST_F(QuelixEventReportingTest, AFailedFirstClickIsResentAsAnEachClickAndQueuedAgainByTheNextClick) {
    StartPromotion();
    server->Script(kFirst, {500, "down"});
    const size_t from = server->RequestCount();
    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    // One of the two is the click's own each-click, the other takes the place of the failed
    // first-click.
    ASSERT_TRUE(WaitFor(kEach, 2));
    Settle();
    EXPECT_EQ(PathsSince(from, {kFirst, kEach}), (std::vector<std::string>{kFirst, kEach, kEach}));
    auto first = QuelixPlayerPrefs::CheckHasRecordInnerFirstClickEvent("A");
    ASSERT_TRUE(first);
    // The resend as an each-click does not count as a sent first-click. The mark stays false, and
    // that is what lets the next click queue it again.
    EXPECT_FALSE(first->hasSendInnerFirstClick);

    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    ASSERT_TRUE(WaitFor(kFirst, 2));
    // The pointer was fetched before the second click, so this also shows that the sender marks
    // the stored record itself and not a copy.
    ASSERT_TRUE(PumpUntil([&] { return first->hasSendInnerFirstClick; }, 8s, 0.001f));
    ASSERT_TRUE(WaitFor(kEach, 3));
    // Kept from the store: a later run does not send it again.
    RestartRun();
    StartPromotion();
    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    ASSERT_TRUE(WaitFor(kEach, 4));
    Settle();
    // Still the failed request and its repeat, although A was clicked once more in a new run.
    EXPECT_EQ(CountOf(kFirst), 2);
}

TEST_F(QuelixEventReportingTest, AnAnswerMarksTheFirstClickItSentEvenWhenAnotherTookTheSlot) {
    StartPromotion();
    // A broadcast's first click is out (it does not hold the sender back); a game's follows.
    server->Script(kFirst, {200, R"({"code":"0000","msg":"success"})", 400});
    server->Script(kFirst, {500, "down", 100});
    m->SendBroadcastClickEvent(Broadcast("b1", ""));
    // The broadcast's request must reach the server first, or the two scripted answers would be
    // given the wrong way round.
    ASSERT_TRUE(WaitFor(kFirst, 1));
    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    ASSERT_TRUE(PumpUntil(
        [&] {
            return log.Count("SendGameInnerFirstClickEventSuccess:") == 1 &&
                   log.Count("SendGameInnerFirstClickEventFail:") == 1;
        },
        8s, 0.001f));
    // By the time this success arrives the game has used the slot. An answer handler that looked
    // at the slot and not at the record it was sent for would mark the wrong one.
    EXPECT_TRUE(QuelixPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent("b1")->hasSendInnerFirstClick);
    EXPECT_FALSE(QuelixPlayerPrefs::CheckHasRecordInnerFirstClickEvent("A")->hasSendInnerFirstClick)
        << "the broadcast's answer must not mark the game's record";
    // The game's failure went out as an each-click of the game.
    ASSERT_TRUE(PumpUntil(
        [&] {
            // Broadcasts send each-clicks too, so the wait looks for the game id; a plain count
            // could be met by b1 alone.
            for (auto& r : RequestsOf(kEach))
                if (Json::parse(r.body)["game_id"] == "A") return true;
            return false;
        },
        8s, 0.001f));
}

TEST_F(QuelixEventReportingTest, AnInstallAttributionIsNeverSentTwiceAndAReinitialisationFreesItsSlot) {
    StartPromotion();
    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    ASSERT_TRUE(WaitFor(kEach, 1));
    // Installed only after the click, so a record for A exists when the next check looks for
    // installed games.
    Install("A");
    server->Script(kInstall, {200, R"({"code":"0000","msg":"success"})", 400});
    ASSERT_TRUE(LoadScene("Next"));  // a scene change runs the check
    ASSERT_TRUE(WaitFor(kInstall, 1));
    // Gaining focus runs the same check as a scene change. The record is not marked yet, as its
    // answer is delayed, so only the occupied slot prevents a second request.
    engine().SendApplicationFocus(true);  // while it is out
    ASSERT_TRUE(PumpUntil([&] { return log.Count("SendInnerInstallOtherEventSuccess:") == 1; }, 8s, 0.001f));
    Settle();
    EXPECT_EQ(CountOf(kInstall), 1);
    EXPECT_EQ(
        BodyOf(kInstall),
        (Json{{"game_id", "A"}, {"quelix_account_id", "a1"}, {"quelix_game_id", ""}, {"quelix_broadcast_id", ""}}));
    EXPECT_TRUE(QuelixPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent("A")->hasSendInnerInstallOther);
    // Both triggers run again with the slot free; now it is the stored mark that holds the report
    // back.
    engine().SendApplicationFocus(true);
    ASSERT_TRUE(LoadScene("Start"));
    Settle();
    EXPECT_EQ(CountOf(kInstall), 1) << "reported once";

    // A re-initialisation while a record is out abandons it; the sender is free again.
    server->Script(kFirst, {200, R"({"code":"0000","msg":"success"})", 2000});
    m->AddClickEvent(*Card(GameJson("B"), {"r"}));
    ASSERT_TRUE(WaitFor(kFirst, 2));
    ASSERT_TRUE(m->nowSendFirstClickData);
    m->Init("Zone", "English");
    // Read straight after Init, without a frame in between: the slots must be cleared by the call
    // itself. A slot left full would block its kind of event, as its answer has been abandoned.
    EXPECT_FALSE(m->nowSendFirstClickData);
    EXPECT_FALSE(m->nowSendInstallOtherData);
    EXPECT_FALSE(m->nowSendEachClickData);
    // The first each-click was A's. B's arrives although the answer to its first-click was never
    // used.
    ASSERT_TRUE(WaitFor(kEach, 2)) << "B's each-click still goes";
}

TEST_F(QuelixEventReportingTest, AGameUninstalledAndClickedAgainGetsAFreshRecordThatIsReportedAgain) {
    StartPromotion();
    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    Install("A");
    engine().SendApplicationFocus(true);
    ASSERT_TRUE(PumpUntil([&] { return log.Count("SendInnerInstallOtherEventSuccess:") == 1; }, 8s, 0.001f));

    // Still installed: a click keeps the reported record.
    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    EXPECT_TRUE(QuelixPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent("A")->hasSendInnerInstallOther);

    // A later run without the game: the next click resets the record, and installing reports it again.
    RestartRun();
    StartPromotion();
    m->AddClickEvent(*Card(GameJson("A"), {"r"}));
    auto record = QuelixPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent("A");
    ASSERT_TRUE(record);
    // A click clears the mark only if the game is no longer installed; the click further up kept
    // it. Clearing it every time would report one installation twice.
    EXPECT_FALSE(record->hasSendInnerInstallOther);
    // The old record is replaced or reset, not joined by a second one for the same game.
    EXPECT_EQ(QuelixPlayerPrefs::GetInnerInstallOtherRecordData()->size(), 1u);
    Install("A");
    engine().SendApplicationFocus(true);
    ASSERT_TRUE(PumpUntil([&] { return log.Count("SendInnerInstallOtherEventSuccess:") == 2; }, 8s, 0.001f));
    EXPECT_EQ(CountOf(kInstall), 2);
    // The record fetched before the install changes with the report, so lookup and sender work on
    // the same object.
    EXPECT_TRUE(record->hasSendInnerInstallOther);
}

}  // namespace
