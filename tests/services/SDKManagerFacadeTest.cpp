/*
 * Checks through the facade which interstitial appears, which popup counter rises, who gets a
 * reward and which urls are opened. An interstitial case sets readiness with Network and House,
 * fixes the random draw with SeedFor where the choice depends on it, and lets Request turn the
 * outcome into one Shown value. Widgets and stored counters outlive a request, so the table loops
 * take the widgets down after each row. Event names are read only after eleven seconds, because
 * early analytics events are held back.
 */
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/device/Device.h"
#include "services/AppInfos.h"
#include "services/AppVersionAction.h"
#include "services/SDKComponent.h"
#include "tests/services/FacadeFixture.h"

using facade_fixture::FacadeFixture;
using Kind = SDKManager::InterstitialAdsType;
using Flag = QuelixResponseBodyQuelixFlag;

namespace {

// A seed whose first draw of 0..99 is `draw`.
uint32_t SeedFor(int draw) {
    // Searches by trial, reseeding the shared generator for each candidate. On return the
    // generator has already spent the matching draw, so the caller must pass the seed to InitState
    // again before the tested code draws. If seeds 1 to 99999 hold no match, the test is marked
    // failed and 0 comes back.
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 100) == draw) return seed;
    }
    ADD_FAILURE() << "no seed draws " << draw;
    return 0;
}

// What is visible right after a request. ShownName turns it into text so that a failing row prints
// words and not enumerator numbers.
enum class Shown { Nothing, Network, MoreGamesList, House, FullScreenHouse };
const char* ShownName(Shown s) {
    switch (s) {
        case Shown::Nothing:
            return "nothing";
        case Shown::Network:
            return "network";
        case Shown::MoreGamesList:
            return "more-games list";
        case Shown::House:
            return "house";
        case Shown::FullScreenHouse:
            return "full-screen house";
    }
    return "?";
}

// Stored keys are the position's name, an underscore and one of these, as in
// "GamePlay_interstitial popup times {0}"; the {0} is a literal part of the key. The order matters
// because Case::counter is an index: 0 for the network ad, 1 for the more-games list, 2 for both
// house kinds.
constexpr const char* kCounters[] = {"interstitial popup times {0}", "house-ad page popup times {0}",
                                     "house interstitial popup times {0}"};

}  // namespace

// Receives rewards in the tests.
class RewardTarget : public SDKComponent {
    ENGINE_COMPONENT(RewardTarget, SDKComponent)

public:
    // Plain tallies, so a test can tell a reward that went to the wrong target from one that was
    // given twice.
    int rewards = 0;
    int refreshed = 0;
    void OnRewardAdCompleted() override { ++rewards; }
    void FreashData() override { ++refreshed; }
};
ENGINE_REGISTER(RewardTarget) {}

// Adds the steps that interstitial cases repeat: put the network ad in a known state, make one
// request and name its result, clear the house widgets.
class SDKManagerFacadeTest : public FacadeFixture {
protected:
    // Network interstitial loaded or used up, without letting a frame pass.
    void Network(bool on, bool loaded) {
        // The server's switch and the loaded state are set apart, since a loaded ad may still be
        // switched off and the facade must respect both.
        Switch(&Flag::enable_cash_ad_interstitial, on);
        if (loaded) {
            // A failed ASSERT leaves only this helper; the calling test goes on with the failure
            // recorded.
            ASSERT_TRUE(StepUntil([] { return sdk::Ads::IsInterstitialReady(); }, 1));
        }
        // Showing a ready ad is what uses it up. This extra call does not disturb Request, which
        // takes its starting count afterwards.
        if (!loaded && sdk::Ads::IsInterstitialReady()) sdk::Ads::ShowInterstitial();
    }
    void TakeDownWidgets() {
        // Goes through pointers to the two handles so that the members themselves are reset,
        // whether or not they held a widget.
        for (auto* w : {&m->currentQuelixInterstital, &m->currentQuelixFullScreenInterstital}) {
            if (*w) engine::Destroy(&(*w)->gameObject());
            w->Reset();
        }
        // Gives the destruction a frame to take effect before the next case looks at what is
        // displayed.
        StepFrames(1);
    }
    // What one request showed.
    Shown Request(InterstitialAdPosition pos, bool ignoreList, const std::function<void()>& act = nullptr) {
        // The network ad is recognised by a rise in the call count, the other kinds by what is on
        // display now. Only calls made between the two counts matter, so earlier setup calls are
        // left out.
        const int network = sdk::Ads::CallCount("ShowInterstitial");
        // When act is given it replaces the entry point, and pos and ignoreList are not used.
        if (act)
            act();
        else
            SDKManager::ShowInterstitialAdByCheckAllAdTypes(pos, ignoreList);
        const bool n = sdk::Ads::CallCount("ShowInterstitial") > network;
        const bool h = QuelixSystemManagers::IsInDisplaying(m->currentQuelixInterstital);
        const bool f = QuelixSystemManagers::IsInDisplaying(m->currentQuelixFullScreenInterstital);
        auto list = QuelixMoreGamesList::instance;
        const bool l = list && list->InShowingQuelixMoregameList();
        // Each flag adds 0 or 1, so a sum of 2 means one request put up two things.
        EXPECT_LE(n + h + f + l, 1) << "one interstitial at a time";
        // If several are up, the check above has already failed and this order only decides which
        // one is named.
        return n ? Shown::Network : l ? Shown::MoreGamesList : h ? Shown::House : f ? Shown::FullScreenHouse : Shown::Nothing;
    }
};

// Follows the choice from the position gate to the network ad and then to the house kinds,
// checking display, counter and log together.
TEST_F(SDKManagerFacadeTest, InterstitialChoiceAtTheGamePlayPosition) {
    // GamePlay and GameComplete pass this list; GamePause does not and is the refused row below.
    AllowPositions("2,4");
    struct Case {
        const char* what;
        InterstitialAdPosition pos;
        bool netOn, netLoaded, h, f;
        int draw;
        Shown shown;
        int counter;  // index into kCounters, -1: none counted
        bool logged;
    };
    const auto P = InterstitialAdPosition::GamePlay;
    // Draws 50 and 51 lie on either side of the house pick's limit: with both kinds ready, 50
    // gives the full-screen one and 51 the plain one. With one kind ready the draw changes
    // nothing, as 10 and 99 show.
    const Case cases[] = {
        {"a refused position, everything ready", InterstitialAdPosition::GamePause, true, true, true, true, 0,
         Shown::Nothing, -1, false},
        {"the ready network ad wins", P, true, true, true, true, 0, Shown::Network, 0, true},
        {"the network ad at another allowed position", InterstitialAdPosition::GameComplete, true, true, false, false,
         0, Shown::Network, 0, true},
        {"network switched off: both house kinds, low draw", P, false, true, true, true, 50, Shown::FullScreenHouse, 2,
         true},
        {"network not loaded: both house kinds, high draw", P, true, false, true, true, 51, Shown::House, 2, true},
        {"only the full-screen kind, low draw", P, true, false, false, true, 10, Shown::FullScreenHouse, 2, true},
        {"only the full-screen kind, high draw", P, true, false, false, true, 99, Shown::FullScreenHouse, 2, true},
        {"only the house kind, low draw", P, true, false, true, false, 0, Shown::House, 2, true},
        {"nothing ready", P, true, false, false, false, 0, Shown::Nothing, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network(c.netOn, c.netLoaded);
        House(false, c.h, c.f);
        // Seeded after the ad setup and after SeedFor's own search, so nothing in between can
        // spend the draw meant for the request.
        engine::Random::InitState(SeedFor(c.draw));
        const std::string word = engine::EnumName(c.pos);
        // Most rows share the GamePlay keys and their counts pile up (the house counter ends at
        // 5), so each row is judged by the difference from these values.
        int before[3];
        for (int k = 0; k < 3; ++k) before[k] = engine::Prefs::GetInt(word + "_" + kCounters[k], 0);
        log.Clear();
        EXPECT_STREQ(ShownName(Request(c.pos, false)), ShownName(c.shown));
        // Just the expected counter may rise, and by one. A counter of -1 equals no k, so all
        // three must then stand still.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(engine::Prefs::GetInt(word + "_" + kCounters[k], 0) - before[k], k == c.counter ? 1 : 0)
                << kCounters[k];
        EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), c.logged ? 1 : 0);
        if (!c.logged) {
            for (const auto& line : log.lines())
                EXPECT_NE(line.text.find("CheckAllowInterstitialAd. result:(False)"), std::string::npos)
                    << "only the promotion library's own gate trace: " << line.text;
        }
        TakeDownWidgets();
    }
    StepSeconds(11);  // the analytics events of the first ten seconds are held until then
    const auto names = sdk::Analytics::EventNames();
    ASSERT_FALSE(names.empty());
    // The refused first row sends no event, so the network popup of the second row leads. In the
    // event name blanks become underscores and {0} becomes the count.
    EXPECT_EQ(names.front(), "GamePlay_interstitial_popup_times_1");
}

TEST_F(SDKManagerFacadeTest, TheMoreGamesListServesAsTheInterstitialUnlessIgnored) {
    AllowPositions("");
    Network(true, false);
    House(true, true, false);
    // The list's own readiness is forced here, so that ignoreMoreGameList alone decides between
    // the two requests.
    QuelixMoreGamesList::minWaitForInit = -1;
    QuelixMoreGamesList::cachePreReadyToShow = true;
    engine::Random::InitState(SeedFor(80));
    EXPECT_EQ(Request(InterstitialAdPosition::GamePlay, true), Shown::House) << "ignoreMoreGameList";
    EXPECT_EQ(engine::Prefs::GetInt("GamePlay_house interstitial popup times {0}"), 1);
    TakeDownWidgets();

    // Request looks at once, before the list has had its frame, and so reports nothing even though
    // the list was chosen.
    EXPECT_EQ(Request(InterstitialAdPosition::GamePlay, false), Shown::Nothing) << "no house widget, no network ad";
    StepFrames(1);  // an active list shows on its next frame
    auto list = QuelixMoreGamesList::instance;
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->InShowingQuelixMoregameList());
    EXPECT_FALSE(QuelixSystemManagers::IsInDisplaying(m->currentQuelixInterstital));
    EXPECT_EQ(engine::Prefs::GetInt("GamePlay_house-ad page popup times {0}"), 1);
    // Still 1 from the first request: a popup of the list moves only the list's own counter.
    EXPECT_EQ(engine::Prefs::GetInt("GamePlay_house interstitial popup times {0}"), 1);
    StepSeconds(11);
    EXPECT_EQ(sdk::Analytics::EventNames(), (std::vector<std::string>{"GamePlay_house_interstitial_popup_times_1",
                                                                       "GamePlay_house-ad_page_popup_times_1"}));
}

// Calls ShowInterstitialAds with a fixed kind, which tests the re-targeting inside it without the
// entry point's choice before it.
TEST_F(SDKManagerFacadeTest, ReTargetingWhenPromotionOrTheNetworkSwitchIsOff) {
    struct Case {
        const char* what;
        bool promotion, netOn, netLoaded, h;
        Kind asked;
        Shown shown;
    };
    // A kind is replaced when its source is switched off: promotion for the house kind, the
    // server's switch for the network kind. A network ad that is merely not loaded is not
    // replaced, even with a house ad ready, as the last row shows.
    const Case cases[] = {
        {"house kind, promotion off, network ready", false, true, true, false, Kind::InterstitialHouseAd,
         Shown::Network},
        {"house kind, promotion off, network not ready", false, true, false, false, Kind::InterstitialHouseAd,
         Shown::Nothing},
        {"network kind switched off, house ready", true, false, true, true, Kind::InterstitialAd, Shown::House},
        {"network kind switched off, nothing ready", true, false, true, false, Kind::InterstitialAd, Shown::Nothing},
        {"network kind, switch on but not loaded", true, true, false, true, Kind::InterstitialAd, Shown::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network(c.netOn, c.netLoaded);
        House(false, c.h, false);
        Promotion(c.promotion);
        // Taken after the setup, so that only a load caused by the request itself is counted.
        const int loads = sdk::Ads::CallCount("LoadInterstitial");
        EXPECT_STREQ(ShownName(Request(InterstitialAdPosition::GamePlay, false,
                                       [&] { facade->ShowInterstitialAds(c.asked, false); })),
                     ShownName(c.shown));
        for (const char* counter : kCounters)
            EXPECT_FALSE(engine::Prefs::HasKey(std::string("GamePlay_") + counter)) << "counted only by the entry point";
        if (c.asked == Kind::InterstitialAd && c.netOn && !c.netLoaded) {
            EXPECT_EQ(sdk::Ads::CallCount("LoadInterstitial"), loads + 1) << "the wrapper asks for one instead";
        }
        TakeDownWidgets();
    }
}

TEST_F(SDKManagerFacadeTest, OnlyTheLaterOfTwoRewardRequestersIsRewardedOnce) {
    auto* a = engine::SceneObject::Create("A")->AddComponent<RewardTarget>().get();
    auto* b = engine::SceneObject::Create("B")->AddComponent<RewardTarget>().get();
    // No video is available yet, so this request must leave neither a remembered target nor a call
    // to the ad service.
    facade->WatchRewardAd(*a);
    EXPECT_TRUE(log.Contains("ignore WatchRewardAd action while reward ad didn't ready yet."));
    EXPECT_FALSE(facade->rewardResultMessTarget) << "not remembered";
    EXPECT_EQ(sdk::Ads::CallCount("ShowRewardedVideo"), 0);

    sdk::Ads::SetRewardedVideoAvailable(true);
    EXPECT_TRUE(facade->IsRewardAdReady());
    Switch(&Flag::enable_cash_ad_rewardedvideo, false);
    EXPECT_FALSE(facade->IsRewardAdReady()) << "the server's switch";
    Switch(&Flag::enable_cash_ad_rewardedvideo, true);
    // Both requests come before any frame passes. The facade holds one target, so b has replaced a
    // by the time the reward arrives.
    facade->WatchRewardAd(*a);
    facade->WatchRewardAd(*b);
    StepFrames(4);
    EXPECT_EQ(a->rewards, 0);
    EXPECT_EQ(b->rewards, 1);
    EXPECT_EQ(facade->rewardResultMessTarget.get(), b) << "kept after the reward";

    // The target goes while its video plays: the reward is dropped with an error line.
    facade->WatchRewardAd(*a);
    engine::Destroy(&a->gameObject());
    StepFrames(4);
    EXPECT_TRUE(log.Contains("Null Error rewardResultMessTarget"));
    // The request for a had replaced b as target, so the lost reward must not fall back to b.
    EXPECT_EQ(b->rewards, 1);

    facade->FreashSDKComponents();
    EXPECT_EQ(b->refreshed, 1);
}

TEST_F(SDKManagerFacadeTest, ServerPagesGoThroughTheUrlGate) {
    Promotion(true);
    // One https page and one script url, so the same gate is seen both accepting and refusing.
    m->quelixFlag->game_url = "https://games.example.com/city";
    m->quelixFlag->account_url = "javascript:alert(1)";
    // -1 means no page has opened yet. The sink overwrites it at the first OpenURL line with the
    // value stored at that moment, which reading Prefs after the call could not show.
    int ratemeWhenOpened = -1;
    const int sink = engine::Log::AddSink([&](const engine::LogLine& l) {
        if (l.text.rfind("OpenURL: ", 0) == 0 && ratemeWhenOpened < 0)
            ratemeWhenOpened = engine::Prefs::GetInt("ratemeDisabled", 0);
    });
    facade->ShowGameRatePage();
    // The sink refers to a local of this test, so it must be removed before that local goes out of
    // scope.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(ratemeWhenOpened, 1) << "the switch is stored before the page opens";
    EXPECT_EQ(sdk::Device::OpenedUrls(), std::vector<std::string>{"https://games.example.com/city"});
    EXPECT_EQ(facade->GetGameMarketUrl(), "https://games.example.com/city");

    // A server's publisher page that is no store or https link is refused.
    facade->OpenMoreGames(true, MoreGameDialogType::TapSperatorMoreGame, "");
    EXPECT_EQ(sdk::Device::RefusedUrls(), std::vector<std::string>{"javascript:alert(1)"});
    // Still only the rate page from before: the refused url was not opened as well.
    EXPECT_EQ(sdk::Device::OpenedUrls().size(), 1u);
}

TEST_F(SDKManagerFacadeTest, CreationStartsTheServicesInOrder) {
    // The fixture's facade: the promotion manager got the run's zone and language before the ads.
    EXPECT_EQ(m->country(), "Europe/London");
    EXPECT_EQ(m->lang(), engine::App::systemLanguage().empty() ? "Unknown" : engine::App::systemLanguage());
    EXPECT_TRUE(m->hasSetCountryAndLang);
    // This call has to be the first the ad service receives, ahead of any load or show.
    EXPECT_EQ(sdk::Ads::Calls().front(), "SetClientSideCallbacks:True");
    auto analytics = engine::SceneObject::Find("FirebaseSington");
    auto ads = engine::SceneObject::Find("IronSourceAdsManagers");
    auto runner = engine::SceneObject::Find("AppVersionAction");
    ASSERT_TRUE(analytics && ads && runner);
    EXPECT_TRUE(runner->GetComponent<AppVersionAction>());
    // Objects number up as they are made.
    EXPECT_LT(analytics->GetInstanceID(), ads->GetInstanceID()) << "analytics before ads";
    EXPECT_LT(ads->GetInstanceID(), runner->GetInstanceID()) << "the once-per-version runner comes last";
}
