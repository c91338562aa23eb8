/*
 * Drives the promotion manager against a local server and judges it by three things: the requests
 * the server recorded, the log and the manager's own fields. A full Init asks for the promotion
 * flag; a successful answer leads to statistics, the promoted list and broadcasts, while a failure
 * may be retried once. Tests script the server's answers before calling Init, pump frames until an
 * expected request or log line appears, and then wait a little longer to show that nothing extra
 * was sent. A second fixture covers a project without a manager template.
 */
#include "promotion/core/QuelixSystemManagers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/net/NetSystem.h"
#include "promotion/core/QuelixPlayerPrefs.h"
#include "promotion/core/ServerConnector.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"
#include "tools/promoserver/PromoServer.h"
#include "tools/promoserver/TestCertificates.h"

using namespace std::chrono_literals;
using Json = nlohmann::json;

namespace {

using namespace local_promotion_server;

// Resolves the folder beside this source file, so the tests do not depend on the working
// directory.
std::string Data(const char* folder) { return (std::filesystem::path(__FILE__).parent_path() / folder).string(); }

// Promotion is on, while banner and offerwall are switched off by the text "0". The switch for
// cash interstitials is left out on purpose to show its default, and only positions 2 and 4 are
// listed.
const char* kFlagOn =
    R"({"code":"0000","msg":"success","enable_promote_other":true,"enable_cash_ad_banner":"0",)"
    R"("enable_offerwall":"0","enable_interstitial_pos":"2,4","game_id":"g7","game_url":"market://details?id=com.g7"})";

// The manager from a template whose bundle is set, in a scene build of "Start" and "Next", talking
// to the local promotion server.
class QuelixSystemManagersTest : public testing_support::EngineFixture {
protected:
    QuelixSystemManagersTest() : EngineFixture({.assetsRoot = Data("data")}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(SharedCerts().ok) << "openssl could not make the test certificates";
        // The server is connected before the scene loads, so nothing in the scene can send a
        // request before the local server is in place.
        server = StartAndConnect(engine());
        ASSERT_TRUE(server);
        ASSERT_TRUE(LoadScene("Start"));
    }
    void TearDown() override {
        server->Stop();
        EngineFixture::TearDown();
    }

    // Long enough for a request that was wrongly sent to arrive.
    void Settle() {
        // The full 300 ms pass every time, with frames running so that late requests can still go
        // out. Tests call this after PumpUntil, which proves that a request came but not that no
        // further one follows.
        auto end = std::chrono::steady_clock::now() + 300ms;
        while (std::chrono::steady_clock::now() < end) {
            StepFrames(1);
            std::this_thread::sleep_for(2ms);
        }
    }
    std::vector<std::string> Paths() const {
        // The order of the server's record is kept, which the first test needs to tell the first
        // and last request from those between.
        std::vector<std::string> p;
        // The protocol requests; media downloads (GET) start as soon as a list arrives.
        for (auto& r : server->Requests())
            if (r.method == "POST") p.push_back(r.path);
        return p;
    }
    int CountOf(const std::string& path) const {
        auto p = Paths();
        return static_cast<int>(std::count(p.begin(), p.end(), path));
    }
    // Gives the body of the first request to this path, so later ones are not seen. A path that
    // was not requested gives a null value, which differs from any expected object.
    Json BodyOf(const std::string& path) const {
        for (auto& r : server->Requests())
            if (r.path == path) return Json::parse(r.body);
        return {};
    }

    std::unique_ptr<promo::PromoServer> server;
};

TEST_F(QuelixSystemManagersTest, FullInitSendsTheFlagAndItsSuccessIsStoredAndFollowedByTheNamedRequests) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->gameObject().name, "QuelixSystemManagers");
    m->waitForSendFirstClickDatas.clear();  // the template's queued click is not the subject here
    // Queued before Init, because Init is what sends the flag request that takes this answer.
    server->Script("/game/promote/enable", {200, kFlagOn});
    m->Init("Europe/ Berlin", "");
    EXPECT_EQ(m->country(), "Europe/Berlin");
    EXPECT_EQ(m->lang(), "Unknown");
    // Two requests of the batch are awaited by name; Settle then leaves time for the rest, among
    // them the page request that needs the list's answer first.
    ASSERT_TRUE(PumpUntil([&] { return CountOf("/game/broadcast") == 1 && CountOf("/statistic/game/install") == 1; }));
    Settle();

    // The flag first, then (sent in one frame, so arriving in any order) the start and install
    // statistics, the promoted list and the broadcasts; the list's answer asks for page 1.
    auto paths = Paths();
    // The exact count exposes a repeated request as well as a missing one.
    ASSERT_EQ(paths.size(), 6u);
    EXPECT_EQ(paths[0], "/game/promote/enable");
    EXPECT_EQ(paths[5], "/game/promote/inactive/list");
    // Sorts only the four entries at positions 1 to 4. The first and last were checked above and
    // must keep their places.
    std::sort(paths.begin() + 1, paths.end() - 1);
    EXPECT_EQ(paths, (std::vector<std::string>{"/game/promote/enable", "/game/broadcast", "/game/promote/active/list",
                                               "/statistic/game/install", "/statistic/game/start",
                                               "/game/promote/inactive/list"}));
    // The template's bundle never reaches the server.
    EXPECT_EQ(BodyOf("/game/promote/enable")["bundle"], engine::App::identifier());
    // Guards the line before it: if the two identifiers were equal, that comparison would prove
    // nothing.
    EXPECT_NE(engine::App::identifier(), "com.template.fixed");
    // The whole body is compared, so an additional field fails the test too.
    EXPECT_EQ(BodyOf("/statistic/game/install"),
              (Json{{"game_id", "g7"}, {"country", "Europe/Berlin"}, {"lang", "Unknown"}}));
    EXPECT_EQ(BodyOf("/game/broadcast"), (Json{{"game_id", "g7"}, {"lang", "Unknown"}}));
    EXPECT_EQ(BodyOf("/game/promote/active/list")["resource_type"], (Json{"0", "1", "3", "4"}));

    EXPECT_TRUE(m->enableQuelix());
    EXPECT_FALSE(m->enableCashAd_Banner());
    EXPECT_TRUE(m->enableCashAd_Interstitial()) << "a switch the flag leaves out reads on";
    EXPECT_FALSE(m->enableOfferWall());
    EXPECT_TRUE(m->enableMoreGameInsterstitial());
    // The flag names positions 2 and 4. GamePlay is among them and SplashScreen is not, so a given
    // list shuts out what it does not name.
    EXPECT_TRUE(m->CheckAllowInterstitialAd(InterstitialAdPosition::GamePlay));
    EXPECT_FALSE(m->CheckAllowInterstitialAd(InterstitialAdPosition::SplashScreen));
    EXPECT_EQ(promotion_manager::game_url(), "market://details?id=com.g7");
    EXPECT_FALSE(promotion_manager::enableCashAd_Banner()) << "the facade reads the manager's answers";
    // The install statistic is remembered in the preferences as sent.
    EXPECT_TRUE(QuelixPlayerPrefs::hasSendInstalledEvent());
}

TEST_F(QuelixSystemManagersTest, FlagFailureRetriesOnceExceptOnCode2001AndEachFullInitAllowsOneMoreRetry) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    struct Case {
        const char* what;
        promo::Answer answer;
        // Flag requests expected from one Init: 2 is the first plus its retry, 1 means that the
        // retry was withheld.
        int requests;
    };
    const Case cases[] = {
        {"a refusal", {200, R"({"code":"1001","msg":"unknown app"})"}, 2},
        {"a transport error", {500, "broken"}, 2},
        {"the server's 2001", {200, R"({"code":"2001","msg":"app off"})"}, 1},
        // Kept as it stands: the number anywhere in a text that holds "code" stops the retry.
        {"2001 only in the message", {200, R"({"code":"1001","msg":"retry after 2001"})"}, 1},
    };
    // Neither the server's record nor the log is cleared between cases, so expectations build on a
    // running total: 2, 4, 5 and finally 6.
    int before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly as many failures as requests are expected: a wrong extra retry would find the
        // server's default success and be counted.
        for (int k = 0; k < c.requests; ++k) server->Script("/game/promote/enable", c.answer);
        m->Init("Zone", "English");
        // Waits for the log line because the server counts a request before the manager has dealt
        // with its answer.
        ASSERT_TRUE(PumpUntil([&] { return log.Count("RequestQuelixFlagFail:") >= before + c.requests; }));
        Settle();
        EXPECT_EQ(CountOf("/game/promote/enable"), before + c.requests);
        EXPECT_EQ(log.Count("RequestQuelixFlagFail:"), before + c.requests);
        // Set in every case, even where the answer stopped the retry, so it does not tell whether
        // a second request was sent.
        EXPECT_TRUE(m->hasRetryRequestQuelixFlag);
        // Promotion stays off on the default flag.
        EXPECT_FALSE(m->enableQuelix());
        EXPECT_TRUE(m->enableCashAd_Interstitial());
        // No start statistic follows a failed flag, whichever case came before.
        EXPECT_EQ(CountOf("/statistic/game/start"), 0);
        before += c.requests;
    }
}

TEST_F(QuelixSystemManagersTest, AnEarlyWaitFailureOfTheGuardedFlagRequestSpendsTheRetryAndBothAnswersAreUsed) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    // Set by hand in place of a real request, so the first flag request finds the mark and reports
    // a failure at once.
    ServerConnector::inActioning = true;  // another guarded request is in flight
    m->Init("Zone", "English");
    // Kept as it stands: the early failure spends the retry, and both requests are still sent.
    // The retry meets the first request's mark and fails early too, with no retry left.
    EXPECT_EQ(log.Count("RequestQuelixFlagFail:Wait For Last One Request"), 2);
    EXPECT_EQ(log.Count("Retry RequestQuelixFlagFromServer"), 1);
    // No answer is scripted, so both requests meet the server's default success, and each success
    // sends its own broadcast request.
    ASSERT_TRUE(PumpUntil([&] { return CountOf("/game/broadcast") == 2; }));
    Settle();
    EXPECT_EQ(CountOf("/game/promote/enable"), 2);
    EXPECT_EQ(CountOf("/statistic/game/start"), 2) << "every answer runs the success handler";
    EXPECT_EQ(log.Count("RequestQuelixFlagSuccess:"), 2);
}

TEST_F(QuelixSystemManagersTest, SecondFullInitClearsAllButAttributionAndListInitKeepsFlagBroadcastsAndDownloads) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    server->Script("/game/promote/enable", {200, kFlagOn});
    m->Init("Zone", "English");
    ASSERT_TRUE(PumpUntil([&] { return CountOf("/game/broadcast") == 1; }));
    Settle();
    ASSERT_TRUE(m->enableQuelix());

    // One game object serves all three lists, since only their being emptied matters.
    auto game = std::make_shared<QuelixResponseGameInfoAndResource>();
    // Builds a loader in a given state without a download; the id later tells which one survived.
    auto loader = [](QuelixResourceInfoLoaderState state, const char* id) {
        auto info = std::make_shared<QuelixResponseResourceInfo>();
        info->resource_id = id;
        auto l = std::make_shared<QuelixResourceInfoLoader>(info);
        l->state = state;
        return l;
    };
    // Gives every field a value that differs from its cleared one, so a field that Init forgets
    // shows up. It runs again before the second kind of Init, because the first has emptied
    // everything.
    auto fill = [&] {
        m->quelixGames = {game};
        m->quelixInterstitialResourceReadyGames = {game};
        m->unQuelixGames = {game};
        m->unQuelixGamesCurrentPage = 4;
        m->hasRetryRequestQuelixFlag = true;
        m->hasRetryRequestQuelixList = true;
        m->currentClickEventIds = {std::make_shared<QuelixEventBodyQuelixIDs>("g1", std::vector<std::string>{"r"})};
        m->nextSendDisplayEventTime = 99;
        m->requireAutoFreshResourceTypes = {QuelixResourceType::Icon};
        auto group = std::make_shared<QuelixResourceInfoLoaderArray>(QuelixResourceType::Icon);
        // One loader for each outcome, so the list initialisation has something to keep and
        // something to drop.
        group->loaders = {loader(QuelixResourceInfoLoaderState::Success, "ok"),
                          loader(QuelixResourceInfoLoaderState::Failed, "bad"),
                          loader(QuelixResourceInfoLoaderState::InRequesting, "busy")};
        m->items = {group};
        // The busy loader is also in the list of running requests, so both places have to let go
        // of it.
        m->inRequestingInfoLoaderList = {group->loaders[2]};
        m->waitForSendFirstClickDatas = {std::make_shared<InnerInstallOtherRecordData>()};
        m->nowSendEachClickData = std::make_shared<InnerInstallOtherRecordData>();
        m->nextSendInnerInstallOtherEventTime = 5;
    };
    // Holds what both kinds of Init have in common. The flag, its retry, the broadcasts and the
    // loader groups differ, so they are checked after each call.
    auto expectCleared = [&] {
        EXPECT_TRUE(m->quelixGames.empty());
        EXPECT_TRUE(m->quelixInterstitialResourceReadyGames.empty());
        EXPECT_TRUE(m->unQuelixGames.empty());
        EXPECT_EQ(m->unQuelixGamesCurrentPage, 1);
        EXPECT_FALSE(m->hasRetryRequestQuelixList);
        EXPECT_TRUE(m->currentClickEventIds.empty());
        EXPECT_EQ(m->nextSendDisplayEventTime, 0);
        EXPECT_TRUE(m->requireAutoFreshResourceTypes.empty());
        EXPECT_TRUE(m->inRequestingInfoLoaderList.empty());
        // The attribution queues are kept; a record marked in flight is not, as its request
        // was stopped and would hold the sender back for good.
        EXPECT_EQ(m->waitForSendFirstClickDatas.size(), 1u);
        EXPECT_FALSE(m->nowSendEachClickData);
        // This send time keeps its 5, while the display event's time falls from 99 to 0: it
        // belongs to the attribution data that is kept.
        EXPECT_EQ(m->nextSendInnerInstallOtherEventTime, 5);
    };

    // A full initialisation: the flag goes, the retry comes back, every loader is forgotten.
    fill();
    // Remembered to tell afterwards whether Init replaced the broadcasts or left them alone.
    auto broadcasts = m->quelixBroadcasts();
    server->Script("/game/promote/enable", {200, kFlagOn});
    m->Init(true);
    expectCleared();
    // Checked before another frame runs, so the new flag's answer cannot have arrived and the old
    // flag is seen to be gone.
    EXPECT_FALSE(m->enableQuelix());
    EXPECT_FALSE(m->hasRetryRequestQuelixFlag);
    EXPECT_TRUE(m->items.empty());
    EXPECT_NE(m->quelixBroadcasts(), broadcasts);
    ASSERT_TRUE(PumpUntil([&] { return CountOf("/game/broadcast") == 2; }));
    Settle();
    EXPECT_EQ(CountOf("/game/promote/enable"), 2);

    // A list initialisation: the flag and broadcasts stay, downloaded media stay, no flag request.
    fill();
    broadcasts = m->quelixBroadcasts();
    // Marks where the earlier requests end, so that only those caused by the next Init are
    // compared.
    const size_t sentBefore = Paths().size();
    m->Init(false);
    expectCleared();
    EXPECT_TRUE(m->enableQuelix());
    EXPECT_TRUE(m->hasRetryRequestQuelixFlag) << "the flag's retry is the full initialisation's";
    EXPECT_EQ(m->quelixBroadcasts(), broadcasts);
    ASSERT_EQ(m->items.size(), 1u);
    // Three loaders went in. The failed and the busy one are dropped, and only the finished
    // download stays.
    ASSERT_EQ(m->items[0]->loaders.size(), 1u);
    EXPECT_EQ(m->items[0]->loaders[0]->resourceInfo->resource_id, "ok");
    // Two new requests are enough to end the wait; Settle collects the remaining ones before the
    // exact comparison.
    ASSERT_TRUE(PumpUntil([&] { return Paths().size() >= sentBefore + 2; }));
    Settle();
    auto p = Paths();
    std::vector<std::string> after(p.begin() + sentBefore, p.end());
    std::sort(after.begin(), after.end());
    // No flag; the list's answer asks for page 1, and the kept first click goes out.
    EXPECT_EQ(after, (std::vector<std::string>{"/game/broadcast", "/game/promote/active/list",
                                               "/game/promote/inactive/list", "/statistic/game/innerfirstclick"}));
}

TEST_F(QuelixSystemManagersTest, BeforeAnyFlagPromotionIsOffCashAdsOnAndEveryPositionAllowed) {
    // Before the manager exists, the facade's answers are those of a manager without a flag.
    auto check = [](const char* who) {
        SCOPED_TRACE(who);
        EXPECT_FALSE(promotion_manager::enableQuelix());
        EXPECT_FALSE(promotion_manager::enableMoreGameInsterstitial());
        EXPECT_FALSE(promotion_manager::hasLoadQuelixGameList());
        EXPECT_TRUE(promotion_manager::enableCashAd_Banner());
        EXPECT_TRUE(promotion_manager::enableCashAd_Interstitial());
        EXPECT_TRUE(promotion_manager::enableCashAd_RewardVideo());
        EXPECT_EQ(promotion_manager::game_url(), "");
        for (int p = 1; p <= 6; ++p)
            EXPECT_TRUE(promotion_manager::CheckAllowInterstitialAd(static_cast<InterstitialAdPosition>(p))) << p;
    };
    check("no manager");
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    check("a manager without its flag");
    EXPECT_FALSE(m->enableOfferWall());
    EXPECT_EQ(m->quelixGamesCount(), 0);
    // Even with games listed, promotion off counts none.
    m->quelixGames = {std::make_shared<QuelixResponseGameInfoAndResource>()};
    // The count depends on the promotion switch and not just on the list, which holds one game
    // here.
    EXPECT_EQ(m->quelixGamesCount(), 0);
    EXPECT_FALSE(m->hasLoadQuelixGameList());
    EXPECT_EQ(server->RequestCount(), 0u) << "nothing is asked before Init";
}

TEST_F(QuelixSystemManagersTest, ZoneAndLanguageLoseTheirBlanksAndEmptyBecomesUnknown) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    struct Case {
        const char *zone, *lang, *country, *language;
    };
    // Blanks go from the middle as well as the ends: " Asia/ Tokyo " becomes "Asia/Tokyo". Empty
    // text is replaced separately for each value, so a known zone can stand beside an unknown
    // language.
    for (auto c : {Case{"", "", "Unknown", "Unknown"},
                   Case{" Asia/ Tokyo ", "Chinese Simplified", "Asia/Tokyo", "ChineseSimplified"},
                   Case{"UTC", "", "UTC", "Unknown"}}) {
        SCOPED_TRACE(c.zone);
        m->Init(c.zone, c.lang);
        EXPECT_EQ(m->country(), c.country);
        EXPECT_EQ(m->lang(), c.language);
        // Holds for empty input too, as "Unknown" counts as a value that was set.
        EXPECT_TRUE(m->hasSetCountryAndLang);
    }
}

TEST_F(QuelixSystemManagersTest, FirstFrameOnlyRecordsTheSceneAndTheFirstSceneChangeRechecksOnce) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    // Creating the manager does not record the scene; that waits for its first frame.
    EXPECT_EQ(m->nowLoadScene, "");
    StepFrames(3);
    EXPECT_EQ(m->nowLoadScene, "Start");
    EXPECT_EQ(log.Count("CheckAndRemoveInstallGameCount"), 0);
    ASSERT_TRUE(LoadScene("Next"));
    StepFrames(5);
    // Several frames have passed since the change, so a count of one also shows that the check is
    // not repeated on each frame.
    EXPECT_EQ(log.Count("CheckAndRemoveInstallGameCount"), 1);
    EXPECT_EQ(m->nowLoadScene, "Next");
    EXPECT_EQ(QuelixSystemManagers::Instance(), m) << "kept across the scene change";
}

TEST_F(QuelixSystemManagersTest, ASecondManagerDestroysItselfAndTheFirstStays) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    auto second = engine::SceneObject::Create("Placed")->AddComponent<QuelixSystemManagers>();
    // Frames have to run before the extra manager's removal can be seen.
    StepFrames(2);
    // The handle reads as false once its component is destroyed. The lookup below shows that the
    // whole scene object went with it, not just the component.
    EXPECT_FALSE(second);
    EXPECT_FALSE(engine::SceneObject::Find("Placed"));
    EXPECT_EQ(QuelixSystemManagers::Instance(), m);
}

TEST_F(QuelixSystemManagersTest, AReinitialisationFromInsideAManagerTaskStopsThatTaskAndStartsTheFlag) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    // Static, so the lambda can set it without a capture. The manager is passed as a parameter for
    // the same reason: parameters are copied into the coroutine's frame, while captures stay in
    // the lambda object.
    static bool ranOn;
    // A static keeps its value when the test is repeated in one process, so it is cleared here.
    ranOn = false;
    auto task = [](QuelixSystemManagers* self) -> engine::Task {
        co_await engine::NextFrame();
        self->Init("Zone", "English");  // stops this very task
        co_await engine::NextFrame();
        ranOn = true;
    };
    m->StartCoroutine(task(m.get()));
    // The flag's follow-up requests arrive although the task that called Init was stopped, so the
    // new flag request does not depend on its caller.
    ASSERT_TRUE(PumpUntil([&] { return CountOf("/game/broadcast") == 1; }));
    Settle();
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(CountOf("/game/promote/enable"), 1);
}

TEST_F(QuelixSystemManagersTest, AttributionRecordsAreReadOnlyFieldsThatAssetFilesStillLoad) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    // This record comes from the template asset, which shows that a read-only field is still
    // filled on loading.
    ASSERT_EQ(m->waitForSendFirstClickDatas.size(), 1u);
    EXPECT_EQ(m->waitForSendFirstClickDatas[0]->gameId, "g3");
    EXPECT_EQ(m->waitForSendFirstClickDatas[0]->quelix_game_id, "g7");
    EXPECT_FALSE(m->nowSendEachClickData);
    const auto* type = engine::Registry::Find("QuelixSystemManagers");
    ASSERT_TRUE(type);
    for (const char* field : {"nowSendInstallOtherData", "nowSendFirstClickData", "waitForSendFirstClickDatas",
                              "nowSendEachClickData", "waitForSendEachClickDatas"}) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(type->FindField(field));
        EXPECT_TRUE(type->FindField(field)->readOnly);
    }
    // The counterexample: an ordinary field is not read-only, so the checks above are not met by
    // every field alike.
    ASSERT_TRUE(type->FindField("debugFlag"));
    EXPECT_FALSE(type->FindField("debugFlag")->readOnly);
}

// No template and no manager in the scene: none, and nothing made on later calls.
class QuelixSystemManagersWithoutTemplateTest : public testing_support::EngineFixture {
protected:
    // Points to a folder of its own, so the template used by the other fixture is not found.
    QuelixSystemManagersWithoutTemplateTest() : EngineFixture({.assetsRoot = Data("empty")}) {}
};

TEST_F(QuelixSystemManagersWithoutTemplateTest, InstanceGivesNoneForTheRestOfTheRun) {
    ASSERT_TRUE(LoadScene("Start"));
    EXPECT_FALSE(QuelixSystemManagers::Instance());
    EXPECT_FALSE(QuelixSystemManagers::firstInit);
    // Frames pass between the two calls to show that a later request for the manager does not
    // create one after all.
    StepFrames(2);
    EXPECT_FALSE(QuelixSystemManagers::Instance());
    // Searched by name as well, because a manager object could exist without being returned.
    EXPECT_FALSE(engine::SceneObject::Find("QuelixSystemManagers"));
}

}  // namespace
