// The promoted list, pages of other games, replacement of installed promoted games and the list
// handles, against the local promotion server.
#include <gtest/gtest.h>

#include "tests/promotion/core/ManagerServerFixture.h"

namespace {

using namespace manager_server;

// Scripts the local server's answers per path, starts the manager, pumps frames until a condition
// holds, then compares the manager's lists by game id. Two answers scripted for one path are used
// up in the order they were given.
class QuelixGameListsTest : public ManagerServerFixture {
protected:
    // What one handle was given: each call's game ids, "<end>" for the null end mark.
    struct Served {
        // One entry per call, in order. No entry means the handle was not called, an empty entry
        // means it was called with no games, and "<end>" means it got null.
        std::vector<std::vector<std::string>> calls;
        // The callback keeps a pointer to this Served, so the Served must stay in place for as
        // long as its handle can still be called. The ids are copied during the call, so later
        // changes to the manager's lists do not alter the record.
        QuelixSystemManagers::GameListCallback Callback() {
            return [this](const QuelixSystemManagers::Games* games) {
                calls.push_back(games ? Ids(*games) : std::vector<std::string>{"<end>"});
            };
        }
    };
    // Makes a new scene object for each call, so handles in one test have separate owners and
    // destroying one owner concerns its own handle only.
    engine::SceneObject* Owner() { return engine::SceneObject::Create("List").get(); }
};

TEST_F(QuelixGameListsTest, SpecialGamesWinAndWithoutAnInterstitialMarkEveryGameIsACandidate) {
    // No candidate types, so that the copies are seen before any culling by media.
    m->quelixInterstitialResourceTypes.clear();
    m->quelixFullScreenInterstitialResourceTypes.clear();
    m->quelixVideoResourceTypes.clear();
    struct Case {
        const char* what;
        std::string answer;
        std::vector<std::string> games, interstitial;
    };
    // PromotedList takes special, inner and external games, in that order. The first row offers s1
    // beside i1 and i2 and expects only s1 to remain. The last row marks i2 alone, so i1 stays
    // among the games but is no candidate.
    const Case cases[] = {
        {"special games replace the others",
         PromotedList({GameJson("s1")}, {GameJson("i1"), GameJson("i2")}),
         {"s1"},
         {"s1"}},
        {"inner games, then external; none marked: all are candidates",
         PromotedList({}, {GameJson("i1"), GameJson("i2")}, {GameJson("e1")}),
         {"i1", "i2", "e1"},
         {"i1", "i2", "e1"}},
        {"one marked: only it",
         PromotedList({}, {GameJson("i1"), GameJson("i2", R"("interstitial":true)")}),
         {"i1", "i2"},
         {"i2"}},
    };
    // The first list is loaded before anything is scripted here, so each case below has to replace
    // a list the manager already went through loading.
    InitAndWaitForList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server->Script("/game/promote/active/list", {200, c.answer});
        // The log keeps the lines of earlier cases, so the wait below looks for one more success
        // line than before. Looking for the line itself would pass at once in the second case,
        // with the first case's games still in place.
        const int before = log.Count("RequestQuelixListSuccess:");
        m->Init(false);
        ASSERT_TRUE(PumpUntil([&] { return log.Count("RequestQuelixListSuccess:") > before; }));
        EXPECT_EQ(Ids(m->quelixGames), c.games);
        // With no types required, the three candidate lists must hold the same games, so one
        // expectation serves them all.
        EXPECT_EQ(Ids(m->quelixInterstitialGames), c.interstitial);
        EXPECT_EQ(Ids(m->quelixFullScreenInterstitialGames), c.interstitial);
        EXPECT_EQ(Ids(m->quelixVideoGames), c.interstitial);
        // The records are shared, not copied: a card holding one compares by identity.
        ASSERT_FALSE(m->quelixInterstitialGames.empty());
        // The elements are pointers, so this search compares addresses. A copied record would have
        // the right id and still not be found.
        EXPECT_TRUE(std::find(m->quelixGames.begin(), m->quelixGames.end(), m->quelixInterstitialGames[0]) !=
                    m->quelixGames.end());
    }
}

TEST_F(QuelixGameListsTest, CandidatesAreCulledByTheirOwnMediaTypes) {
    // Template: interstitials need type 1, full-screen type 3, video type 4.
    auto withTypes = [](const std::string& id, const std::string& types) {
        // Each character of types becomes one resource: "a" with "01" gives a0 of type 0 and a1 of
        // type 1. The comma is written only once res holds something, which keeps the JSON array
        // valid.
        std::string res;
        for (char t : types)
            res += std::string(res.empty() ? "" : ",") + R"({"resource_id":")" + id + t + R"(","resource_type":)" + t +
                   R"(,"name":"m.png","url":"{base}/media/m.png"})";
        return R"({"game_id":")" + id + R"(","url":"market://details?id=com.)" + id + R"(","resources":[)" + res + "]}";
    };
    // Each game has type 0 plus just one of 1, 3 and 4, and none is marked as interstitial. All
    // three therefore start as candidates everywhere, and each candidate list can keep exactly one
    // of them.
    server->Script("/game/promote/active/list",
                   {200, PromotedList({}, {withTypes("a", "01"), withTypes("b", "03"), withTypes("c", "04")})});
    InitAndWaitForList();
    // Culling the candidates leaves the main list whole.
    EXPECT_EQ(Ids(m->quelixGames), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Ids(m->quelixInterstitialGames), std::vector<std::string>{"a"});
    EXPECT_EQ(Ids(m->quelixFullScreenInterstitialGames), std::vector<std::string>{"b"});
    EXPECT_EQ(Ids(m->quelixVideoGames), std::vector<std::string>{"c"});
}

// Follows one replacement from start to end. p1 and p2 are set aside as installed, one page game
// is taken for each, their resources are asked for, and only a game whose answer has the required
// type joins the promoted list.
TEST_F(QuelixGameListsTest, InstalledPromotedGamesAreReplacedByPageGamesAndOneWithoutTheRequiredTypeIsNot) {
    Install("p1");
    Install("p2");
    Install("u1");  // the page's first game is installed too: the second and third replace
    server->Script("/game/promote/active/list", {200, PromotedList({}, {GameJson("p1"), GameJson("p2")})});
    server->Script("/game/promote/inactive/list",
                   {200, Page({GameJson("u1"), GameJson("u2"), GameJson("u3"), GameJson("u4")})});
    // u3's resources lack the required icon.
    server->Script(
        "/game/resource/list",
        {200,
         R"({"code":"0000","msg":"success","results":[)"
         R"({"game_id":"u2","resources":[{"resource_id":"new2","resource_type":0,"name":"n.png","url":"{base}/media/n.png"}]},)"
         R"({"game_id":"u3","resources":[{"resource_id":"v3","resource_type":4,"name":"v.mp4","url":"{base}/media/v.mp4"}]}]})",
         400});
    Served promoted;
    InitAndWaitForList();
    // All promoted games installed: nothing to serve yet.
    EXPECT_TRUE(m->quelixGames.empty());
    EXPECT_EQ(Ids(m->quelixGames_Installed), (std::vector<std::string>{"p1", "p2"}));
    auto handle = m->GetQuelixGameInfos(Owner(), promoted.Callback());
    // Returns once the server has the request, which is before its delayed answer. The checks up
    // to the next pump see the state in between.
    ASSERT_TRUE(WaitFor("/game/resource/list", 1));
    // Two installed promoted games need two replacements. u1 is installed and passed over, so u2
    // and u3 are taken and u4 is left.
    EXPECT_EQ(Ids(m->quelixGames_Addition), (std::vector<std::string>{"u2", "u3"}));
    EXPECT_EQ(Ids(m->unQuelixGames), std::vector<std::string>{"u4"}) << "taken and installed games leave the page";
    EXPECT_TRUE(promoted.calls.empty()) << "promoted handles wait while replacements are asked for";
    EXPECT_FALSE(handle->isDone());
    // One entry per taken game, in the order they were taken. The types are sent as text, although
    // the answer gives them as numbers.
    EXPECT_EQ(BodyOf("/game/resource/list")["game_ids"],
              (Json{{{"game_id", "u2"}, {"resource_type", {"0", "1", "3", "4"}}},
                    {{"game_id", "u3"}, {"resource_type", {"0", "1", "3", "4"}}}}));

    // The answer settles both games at once: u2 has type 0 and is promoted, while u3 has only type
    // 4 and is turned down. The waiting handle is served after that.
    ASSERT_TRUE(PumpUntil([&] { return handle->isDone(); }));
    EXPECT_EQ(Ids(m->quelixGames), std::vector<std::string>{"u2"});
    ASSERT_EQ(m->quelixGames[0]->resources.size(), 1u);
    EXPECT_EQ(m->quelixGames[0]->resources[0]->resource_id, "new2") << "the answer's resources replace the page's";
    EXPECT_EQ(promoted.calls, (std::vector<std::vector<std::string>>{{"u2"}}));
    // u3 goes back behind the other games, and its installed partner is never paired again.
    EXPECT_EQ(Ids(m->unQuelixGames), (std::vector<std::string>{"u4", "u3"}));
    EXPECT_TRUE(m->quelixGames_Addition.empty());
    EXPECT_TRUE(m->quelixGames_Installed.empty());
    EXPECT_EQ(log.Count("Replace Quelix Fail, Un Contain Quelix Resource Type return back to unQuelix Game u3"), 1);
}

TEST_F(QuelixGameListsTest, PageSizeIsFixedByTheFirstPageAndTheEndIsServedOnce) {
    std::vector<std::string> first, second;
    // The last argument says whether the game has an icon. It is false for i of 0, 5, 10 and 15,
    // so 16 of the 20 games survive culling.
    for (int i = 0; i < 20; ++i) first.push_back(GameJson("a" + std::to_string(i), "", i % 5 != 0));  // 4 lack icons
    for (int i = 0; i < 7; ++i) second.push_back(GameJson("b" + std::to_string(i)));
    server->Script("/game/promote/inactive/list", {200, Page(first)});
    server->Script("/game/promote/inactive/list", {200, Page(second)});
    InitAndWaitForList();
    // The counter holds the number of the page to ask for next, so 2 means that page 1 has been
    // taken in.
    ASSERT_TRUE(PumpUntil([&] { return m->unQuelixGamesCurrentPage == 2; }));
    EXPECT_EQ(m->unQuelixGamesPageElementCount, 20) << "counted before culling";
    EXPECT_EQ(m->unQuelixGames.size(), 16u);
    // A request that should not happen can only be ruled out after giving it time to arrive, so
    // the count is read after settling.
    Settle();
    EXPECT_EQ(CountOf("/game/promote/inactive/list"), 1) << "no handle waits: no second page yet";

    // A list holding the 16 asks for more: page 2 (7 games) leaves the size at 20, the handle still
    // wants 20 from 16, so page 3 is asked for, which is empty: the end.
    Served served;
    // The last argument is the index to serve from. Page 2 brings the games held to 16 + 7 = 23,
    // short of the 16 + 20 = 36 wanted, so the handle keeps waiting. At the end it gets indexes 16
    // to 22, which are b0 to b6, and then null.
    auto handle = m->GetUnQuelixGameInfos(Owner(), served.Callback(), 16);
    ASSERT_TRUE(PumpUntil([&] { return handle->isDone(); }));
    EXPECT_EQ(m->unQuelixGamesPageElementCount, 20);
    EXPECT_TRUE(m->HasReachUnQuelixListEnd());
    EXPECT_EQ(CountOf("/game/promote/inactive/list"), 3);
    // The index counts requests from zero, so 2 is the third request.
    EXPECT_EQ(BodyOf("/game/promote/inactive/list", 2)["page"], "3");
    EXPECT_EQ(served.calls,
              (std::vector<std::vector<std::string>>{{"b0", "b1", "b2", "b3", "b4", "b5", "b6"}, {"<end>"}}));
    Settle();
    EXPECT_EQ(log.Count("RequestUnQuelixListFail:Has Reach The End"), 1);

    // After the end: a handle is served at once with what is left, nothing more is asked; a
    // start beyond the games held gets an empty range and the end mark, never a negative range.
    Served tail, beyond;
    // Of the 23 games held, b0 sits at index 16 and b4 at 20, so a start of 20 leaves b4, b5 and
    // b6. Both results are checked without pumping a frame, which shows that the callbacks run
    // inside the call.
    m->GetUnQuelixGameInfos(Owner(), tail.Callback(), 20);
    m->GetUnQuelixGameInfos(Owner(), beyond.Callback(), 40);
    EXPECT_EQ(tail.calls, (std::vector<std::vector<std::string>>{{"b4", "b5", "b6"}, {"<end>"}}));
    EXPECT_EQ(beyond.calls, (std::vector<std::vector<std::string>>{{}, {"<end>"}}));
    Settle();
    EXPECT_EQ(CountOf("/game/promote/inactive/list"), 3);
    EXPECT_TRUE(m->cacheGetUnQuelixGameInfosCallbacks.empty());
}

TEST_F(QuelixGameListsTest, AFullyCulledPageAsksForTheNextAtOnceAndKeepsTheGuardWhileItIsOut) {
    // Page 1: no game has an icon. Page 2 is slow, so the guard can be looked at while it is out.
    server->Script("/game/promote/inactive/list", {200, Page({GameJson("x1", "", false), GameJson("x2", "", false)})});
    server->Script("/game/promote/inactive/list", {200, Page({GameJson("y1")}), 700});
    InitAndWaitForList();
    // No handle exists yet, so the empty result alone causes this second request. In the test
    // before, a page with 16 games left did not lead to one until a handle asked.
    ASSERT_TRUE(WaitFor("/game/promote/inactive/list", 2));
    EXPECT_EQ(BodyOf("/game/promote/inactive/list", 1)["page"], "2");
    EXPECT_TRUE(m->unQuelixGames.empty());
    // The next page was asked from inside the first one's answer: its guard must still be held,
    // so a handle that wants more does not send a second request for the same page.
    EXPECT_TRUE(QuelixSystemManagers::inActioning());
    Served served;
    // Registered while page 2 is out, so it has to wait. When y1 arrives only one game is held,
    // still short of a start of 5, and that is what sends the request for page 3.
    m->GetUnQuelixGameInfos(Owner(), served.Callback(), 5);
    ASSERT_TRUE(PumpUntil([&] { return m->unQuelixGames.size() == 1; }));
    Settle();
    EXPECT_EQ(BodyOf("/game/promote/inactive/list", 2)["page"], "3") << "then the next page, not page 2 again";
    // No refusal is logged either: the handle joined the waiting ones and did not try a request
    // that the guard would turn away.
    EXPECT_EQ(log.Count("RequestUnQuelixListFail:Wait For Last One Request"), 0);
}

TEST_F(QuelixGameListsTest, AFailedPageServesTheWaitingListsWithWhatIsHeldAndALaterHandleAsksAgain) {
    server->Script("/game/promote/active/list", {200, PromotedList({}, {GameJson("p1")})});
    // The delay keeps the failure from arriving before the handles below are registered and one
    // owner is destroyed.
    server->Script("/game/promote/inactive/list", {500, "down", 300});
    Served promoted, others, gone;
    InitAndWaitForList();
    m->GetQuelixGameInfos(Owner(), promoted.Callback());
    auto handle = m->GetUnQuelixGameInfos(Owner(), others.Callback(), 0);
    // This owner is kept in a variable because it is destroyed while its handle is still waiting
    // for the page.
    auto* owner = Owner();
    m->GetUnQuelixGameInfos(owner, gone.Callback(), 0);
    engine::Destroy(owner);
    ASSERT_TRUE(PumpUntil([&] { return handle->isDone(); }));
    ExpectLogLine("RequestUnQuelixListFail:");
    EXPECT_EQ(promoted.calls, (std::vector<std::vector<std::string>>{{"p1"}}));
    // One call with an empty list and no null after it. A failure says nothing about how many
    // games exist, so the list must not be told that it has ended.
    EXPECT_EQ(others.calls, (std::vector<std::vector<std::string>>{{}})) << "what is held, and no end mark";
    EXPECT_TRUE(gone.calls.empty()) << "a handle whose owner is gone is dropped without a call";
    EXPECT_TRUE(m->cacheGetUnQuelixGameInfosCallbacks.empty());
    EXPECT_EQ(m->unQuelixGamesCurrentPage, 1) << "the page stays where it was";

    // A later handle that wants games asks for page 1 again, and is served from it.
    server->Script("/game/promote/inactive/list", {200, Page({GameJson("u1"), GameJson("u2")})});
    Served later;
    // Nothing is held at this point, so a start of 2 cannot be met and the handle has to send a
    // request.
    auto again = m->GetUnQuelixGameInfos(Owner(), later.Callback(), 2);
    ASSERT_TRUE(WaitFor("/game/promote/inactive/list", 2));
    // Index 1 is the second request. It carries page 1 again because the failed one did not move
    // the counter.
    EXPECT_EQ(BodyOf("/game/promote/inactive/list", 1)["page"], "1");
    ASSERT_TRUE(PumpUntil([&] { return again->isDone(); }));
    EXPECT_EQ(Ids(m->unQuelixGames), (std::vector<std::string>{"u1", "u2"}));
}

// All three promoted games are installed, so u1, u2 and u3 are taken from the page before the
// resource request fails. With three games the order is tested too: putting them back in front one
// by one from u1 on would give u3, u2, u1, u4.
TEST_F(QuelixGameListsTest, AFailedReplacementServesPromotedHandlesAndPutsTheGamesBackInFront) {
    Install("p1");
    Install("p2");
    Install("p3");
    server->Script("/game/promote/active/list",
                   {200, PromotedList({}, {GameJson("p1"), GameJson("p2"), GameJson("p3")})});
    server->Script("/game/promote/inactive/list",
                   {200, Page({GameJson("u1"), GameJson("u2"), GameJson("u3"), GameJson("u4")})});
    server->Script("/game/resource/list", {500, "down", 200});
    Served waiting;
    InitAndWaitForList();
    auto handle = m->GetQuelixGameInfos(Owner(), waiting.Callback());
    EXPECT_TRUE(waiting.calls.empty()) << "every promoted game is installed";
    ASSERT_TRUE(PumpUntil([&] { return handle->isDone(); }));
    ExpectLogLine("RequestAdditionResourceFail:");
    EXPECT_EQ(waiting.calls, (std::vector<std::vector<std::string>>{{}})) << "what is held: no games";
    EXPECT_EQ(Ids(m->unQuelixGames), (std::vector<std::string>{"u1", "u2", "u3", "u4"})) << "all three back in front";
    // The installed games stay listed after a failed request. In the earlier test, where an answer
    // came but u3 lacked its icon, the list was emptied.
    EXPECT_EQ(Ids(m->quelixGames_Installed), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_TRUE(m->quelixGames_Addition.empty());
}

TEST_F(QuelixGameListsTest, TheInstallRecheckDropsANewlyInstalledGameFromEveryPromotedListOnly) {
    // With no types required, p1 and p2 both enter the candidate lists, so the recheck has a game
    // to drop from each of them.
    m->quelixInterstitialResourceTypes.clear();
    m->quelixFullScreenInterstitialResourceTypes.clear();
    m->quelixVideoResourceTypes.clear();
    server->Script("/game/promote/active/list", {200, PromotedList({}, {GameJson("p1"), GameJson("p2")})});
    server->Script("/game/promote/inactive/list", {200, Page({GameJson("u1")})});
    InitAndWaitForList();
    ASSERT_TRUE(PumpUntil([&] { return m->unQuelixGames.size() == 1; }));
    // Keeps the record alive past its removal from the lists, for the last check of this test.
    auto p1 = m->quelixGames[0];
    // The four ready lists are filled by hand, so the test need not wait for any media before the
    // recheck.
    for (auto* list : {&m->quelixBannerResourceReadyGames, &m->quelixInterstitialResourceReadyGames,
                       &m->quelixFullScreenInterstitialResourceReadyGames, &m->quelixVideoResourceReadyGames})
        *list = m->quelixGames;
    // Both games become installed only after the lists are loaded, so the check made while loading
    // cannot have caught them.
    Install("p1");
    Install("u1");
    // Loading a scene sets off the recheck, and the two frames give it time to run.
    ASSERT_TRUE(LoadScene("Next"));
    StepFrames(2);
    for (auto* list :
         {&m->quelixGames, &m->quelixBannerResourceReadyGames, &m->quelixInterstitialGames,
          &m->quelixInterstitialResourceReadyGames, &m->quelixFullScreenInterstitialGames,
          &m->quelixFullScreenInterstitialResourceReadyGames, &m->quelixVideoGames, &m->quelixVideoResourceReadyGames})
        EXPECT_EQ(Ids(*list), std::vector<std::string>{"p2"});
    // The page games are not rechecked: u1 is installed by now and stays.
    EXPECT_EQ(Ids(m->unQuelixGames), std::vector<std::string>{"u1"});
    EXPECT_TRUE(m->quelixGames_Installed.empty()) << "no replacement for a game found installed later";
    // The lookup covers the page games as well as the promoted ones. p1 is in no list any more, so
    // it gives null.
    EXPECT_EQ(m->GetGameInfoFromAllGameList("u1"), m->unQuelixGames[0]);
    EXPECT_FALSE(m->GetGameInfoFromAllGameList("p1"));
    EXPECT_EQ(p1->game_id, "p1") << "a dropped record stays usable for whoever still holds it";
}

}  // namespace
