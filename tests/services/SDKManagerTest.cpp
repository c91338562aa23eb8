/*
 * Checks the facade's lifetime and its behaviour while no promotion is running. Instance() makes
 * it from a template on first request, keeps it across scenes, and does not make it again in a run
 * that has lost it. The other tests call the facade and read the outcome from the log, Prefs, the
 * opened urls and the analytics events, so exact message texts and key names are part of what is
 * fixed here. A second fixture uses an assets folder without the template to show what the calls
 * do when their settings are absent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/Prefs.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/device/Device.h"
#include "services/AppInfos.h"
#include "services/FirebaseSington.h"
#include "services/PublisherInfos.h"
#include "services/SDKManager.h"
#include "tests/support/EngineFixture.h"

using Kind = SDKManager::InterstitialAdsType;

// Leaves a test with a loaded scene and no facade, so the first Instance() call in the test body
// is the one that creates it.
class SDKManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base has to set the engine up before a scene can be loaded.
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Help"));
    }
};

TEST_F(SDKManagerTest, FirstRequestMakesTheFacadeFromItsTemplate) {
    auto facade = SDKManager::Instance();
    ASSERT_TRUE(facade);
    EXPECT_EQ(facade->gameObject().name, "SDKManager");
    ASSERT_TRUE(facade->appInfos);
    ASSERT_TRUE(facade->publisherInfos);
    EXPECT_EQ(&facade->appInfos->gameObject(), &facade->gameObject()) << "references point into the copy";
    EXPECT_TRUE(FirebaseSington::_sington) << "creating the facade starts the analytics wrapper";
    // A repeated request hands back the same object and makes no second copy.
    EXPECT_EQ(SDKManager::Instance(), facade);

    ASSERT_TRUE(LoadScene("Conver"));
    EXPECT_EQ(SDKManager::Instance(), facade) << "kept across scene changes";
}

TEST_F(SDKManagerTest, ASecondFacadeDestroysItselfBeforeStarting) {
    auto facade = SDKManager::Instance();
    // Copying the template directly goes round Instance(), which is how a second facade can come
    // about.
    auto copy = engine::Instantiate(engine::Templates::Load("SDKManager"));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf()) << "taken out before any of its components start";
    StepFrames(1);
    // Removal takes two steps: the copy is inactive at once but its handle stays valid, and only
    // after a frame does the handle become empty.
    EXPECT_FALSE(copy);
    EXPECT_EQ(SDKManager::Instance(), facade);
    EXPECT_EQ(engine::FindObjectsOfType<SDKManager>().size(), 1u);
    // Creating a facade starts the analytics wrapper, so a single wrapper shows that the copy
    // never got as far as starting its own.
    EXPECT_EQ(engine::FindObjectsOfType<FirebaseSington>().size(), 1u);
}

TEST_F(SDKManagerTest, AGoneFacadeIsNotMadeAgainInTheSameRun) {
    auto facade = SDKManager::Instance();
    engine::Destroy(&facade->gameObject());
    StepFrames(1);
    // Callers must be ready for an empty handle here: losing the facade does not clear the fact
    // that this run has already made one.
    EXPECT_FALSE(SDKManager::Instance());
    Restart();
    EXPECT_TRUE(SDKManager::Instance()) << "a new run creates it again";
}

TEST_F(SDKManagerTest, FacadeAlreadyInTheSceneIsTheOneReturned) {
    auto placed = engine::SceneObject::Create("PlacedFacade")->AddComponent<SDKManager>();
    // The placed component is found before the template is considered, and the count of one below
    // confirms that no copy was made beside it.
    EXPECT_EQ(SDKManager::Instance(), placed);
    EXPECT_EQ(engine::FindObjectsOfType<SDKManager>().size(), 1u);
}

TEST_F(SDKManagerTest, InterstitialWithNothingReadyShowsAndCountsNothing) {
    // Moves past the first ten seconds, in which analytics events are held, so an event sent by
    // mistake would be visible in Events() below.
    StepSeconds(11);
    for (auto pos : {InterstitialAdPosition::SplashScreen, InterstitialAdPosition::GamePlay,
                     InterstitialAdPosition::GamePause, InterstitialAdPosition::ExitDialog}) {
        for (bool ignore : {false, true}) {
            std::string word = engine::EnumName(pos);
            SCOPED_TRACE(word + (ignore ? " ignoring the list" : ""));
            // Each of the eight combinations must log its own single line, so lines of the
            // previous one have to go.
            log.Clear();
            SDKManager::ShowInterstitialAdByCheckAllAdTypes(pos, ignore);
            ASSERT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), 1);
            // The message spells booleans as True and False. Apart from ignoreMoreGameList, these
            // values are the same for every combination.
            EXPECT_TRUE(log.Contains(std::string("\n    IsInterstitialAdReady:(False), "
                                                 "CheckIfEnableCashAd_Interstitial:(True)\n    ignoreMoreGameList:(") +
                                     (ignore ? "True" : "False") + "), CheckIfEnableMoregameInterstitial:(False)"));
            // The key must be absent, which is stricter than reading 0: a counter that was merely
            // touched would fail too.
            for (const char* kind : {"interstitial popup times {0}", "house-ad page popup times {0}",
                                     "house interstitial popup times {0}"})
                EXPECT_FALSE(engine::Prefs::HasKey(word + "_" + kind));
        }
    }
    EXPECT_TRUE(sdk::Analytics::Events().empty());
    EXPECT_FALSE(engine::SceneObject::Find("QuelixMoreGamesList")) << "the list is not asked while its switch is off";
}

namespace {
// A seed whose first draw of 0..99 is `draw`.
uint32_t SeedDrawing(int draw) {
    // Tries seeds in turn and leaves the generator just past the matching draw, so the result has
    // to be given to InitState again. As the search starts at 1, a returned 0 always goes with a
    // recorded failure.
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 100) == draw) return seed;
    }
    ADD_FAILURE() << "no seed draws " << draw;
    return 0;
}
}  // namespace

// CheckRandomHouseAdType changes the kind it is given in place, so k is both the request and the
// answer.
TEST_F(SDKManagerTest, HousePickFollowsTheDraw) {
    constexpr Kind H = Kind::InterstitialHouseAd, F = Kind::FullScreenInterstitialHouseAd;
    struct Case {
        int draw;
        Kind start;
        bool h, f;  // readiness of the house and the full-screen house kind
        Kind pick;
    };
    // Starting from H with both ready, draw 50 gives F and draw 51 gives H. Draw 80 with only F
    // ready still gives F, because a kind that is not ready yields to one that is. With neither
    // ready the kind asked for comes back, so the result alone does not say that something can be
    // shown.
    const Case cases[] = {
        // A draw up to 50 takes the other kind whenever it is ready.
        {0, H, true, true, F},
        {50, H, true, true, F},
        {20, H, false, true, F},
        {20, H, true, false, H},
        {20, H, false, false, H},
        {30, F, true, true, H},
        {30, F, false, true, F},
        // Above 50 the kind asked for stays, unless only the other one is ready.
        {51, H, true, true, H},
        {99, H, true, true, H},
        {80, H, false, true, F},
        {80, H, true, false, H},
        {80, H, false, false, H},
        {70, F, true, true, F},
        {70, F, true, false, H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " from " << engine::EnumName(c.start) << " h=" << c.h
                                        << " f=" << c.f);
        // The search has used up the wanted draw; seeding again makes it the next one.
        engine::Random::InitState(SeedDrawing(c.draw));
        Kind k = c.start;
        SDKManager::CheckRandomHouseAdType(k, c.h, c.f);
        EXPECT_EQ(k, c.pick) << engine::EnumName(k);
    }

    // The network kind takes no part and draws nothing.
    engine::Random::InitState(7);
    // Reference value: the first draw after seed 7. The same seed is set again before the call, so
    // a draw taken inside it would move the final Range on to the second value of the sequence.
    int first = engine::Random::Range(0, 100);
    engine::Random::InitState(7);
    Kind k = Kind::InterstitialAd;
    SDKManager::CheckRandomHouseAdType(k, true, true);
    EXPECT_EQ(k, Kind::InterstitialAd);
    EXPECT_EQ(engine::Random::Range(0, 100), first);
}

TEST_F(SDKManagerTest, ShowingAKindWithNothingReadyKeepsItsTarget) {
    auto facade = SDKManager::Instance();
    // The second argument is left at its default, which the log line below shows as False.
    facade->ShowInterstitialAds(Kind::InterstitialHouseAd);
    EXPECT_TRUE(
        log.Contains("ShowInterstitialAds : True --> ad type :InterstitialHouseAd, interstital Ad State: False, "
                     "autoDetectAdStateAndChangeType:False, --> Time : "));
    EXPECT_TRUE(
        log.Contains("DetectTargetAdType: Ad State False, False, False, SourceTypeInterstitialHouseAd, "
                     "TargetType InterstitialHouseAd -- -> Time : "))
        << "promotion is off, so the house kind is re-targeted (and stays: nothing else is ready)";
}

TEST_F(SDKManagerTest, MoreGamesWithoutAPromotedListOpenThePublisherPage) {
    // Past the holding time of analytics events, so the two tap events can be read without further
    // steps.
    StepSeconds(11);
    auto facade = SDKManager::Instance();
    // Neither the flag nor the dialog type makes a difference while nothing is promoted: three
    // calls open the same page three times. Only the two calls that pass "exit page" are counted,
    // giving 2 in Prefs and events ending in _1 and _2.
    facade->OpenMoreGames(false, MoreGameDialogType::SplashMoreGameList, "");
    facade->OpenMoreGames(false, MoreGameDialogType::TapSperatorMoreGame, "exit page");
    facade->OpenMoreGames(true, MoreGameDialogType::SplashMoreGameList, "exit page");
    EXPECT_EQ(sdk::Device::OpenedUrls(), std::vector<std::string>(3, "market://search?q=pub:CityWorks Studio"));
    EXPECT_EQ(log.Count("Publisher Page:market://search?q=pub:CityWorks Studio"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("exit page tap times {0}"), 2);
    EXPECT_EQ(sdk::Analytics::EventNames(),
              (std::vector<std::string>{"exit_page_tap_times_1", "exit_page_tap_times_2"}));
    EXPECT_FALSE(log.Contains("OpenGameList")) << "no promoted list: the list is never opened";
}

TEST_F(SDKManagerTest, PublisherPageRules) {
    auto pub = SDKManager::Instance()->publisherInfos;
    struct Case {
        const char* overrideUrl;
        const char* id;
        const char* name;
        const char* url;
    };
    // An override url wins over both id and name, and an id wins over a name. The name alone leads
    // to a market search.
    const Case cases[] = {
        {"https://example.com/our-games", "ID1", "Name", "https://example.com/our-games"},
        {"", "ID1", "Name", "https://store.example.com/store/apps/dev?id=ID1"},
        {"", "", "Name", "market://search?q=pub:Name"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        // All three fields are written for each row, since the component is shared and would
        // otherwise keep values from the row before.
        pub->publisherMarkDetailUrl = c.overrideUrl;
        pub->AndroidPublisherID = c.id;
        pub->AndroidPublisherName = c.name;
        pub->GoToPublisherPage();
        // Opened urls pile up over the rows, so only the last one belongs to this row.
        EXPECT_EQ(sdk::Device::OpenedUrls().back(), c.url);
        EXPECT_TRUE(log.Contains(std::string("Publisher Page:") + c.url));
    }
}

TEST_F(SDKManagerTest, GameStorePageAndRateSwitch) {
    auto facade = SDKManager::Instance();
    EXPECT_FALSE(facade->IsRatemeDisabled());
    EXPECT_EQ(facade->GetGameMarketUrl(), "market://details?id=com.cityworks.game");
    EXPECT_EQ(facade->appInfos->AndroidBundleID, "com.cityworks.game");
    // Opening the rate page also switches further rating requests off, by storing 1 under
    // ratemeDisabled. ResetRateme below takes that back.
    facade->ShowGameRatePage();
    EXPECT_EQ(engine::Prefs::GetInt("ratemeDisabled"), 1);
    EXPECT_TRUE(facade->IsRatemeDisabled());
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://details?id=com.cityworks.game");
    facade->ResetRateme();
    EXPECT_FALSE(facade->IsRatemeDisabled());
}

// Its assets folder has scenes but no facade template, so Instance() has to build the facade on a
// bare object. No scene is loaded in advance; the test loads its own.
class SDKManagerWithoutTemplateTest : public testing_support::EngineFixture {
protected:
    // The folder is found from __FILE__, so the sources must still be where they were when this
    // was compiled.
    SDKManagerWithoutTemplateTest()
        : EngineFixture({.assetsRoot = (std::filesystem::path(__FILE__).parent_path() / "data").string()}) {}
};

TEST_F(SDKManagerWithoutTemplateTest, FacadeIsMadeOnANewObject) {
    ASSERT_TRUE(LoadScene("Plain"));
    auto facade = SDKManager::Instance();
    ASSERT_TRUE(facade);
    EXPECT_EQ(facade->gameObject().name, "SDKManager");
    EXPECT_FALSE(facade->appInfos);
    // Stored by hand because ShowGameRatePage stores nothing without AppInfos. The value also
    // proves further down that ResetRateme left the switch alone.
    engine::Prefs::SetInt("ratemeDisabled", 1);
    EXPECT_TRUE(facade->IsRatemeDisabled()) << "the switch is read under its default key";
    facade->OpenTwitter();
    facade->OpenFacebook();
    facade->OpenMoreGames(true, MoreGameDialogType::TapSperatorMoreGame, "");
    facade->ShowGameRatePage();
    facade->ResetRateme();
    EXPECT_EQ(facade->GetGameMarketUrl(), "");
    EXPECT_TRUE(sdk::Device::OpenedUrls().empty()) << "no page without its settings";
    EXPECT_TRUE(facade->IsRatemeDisabled()) << "nothing stored either";
    // Each call that lacks its settings names itself in the log and returns without effect, so a
    // missing component can be traced to the call that needed it.
    for (const char* line : {"OpenTwitter: this SDKManager has no PublisherInfos",
                             "OpenFacebook: this SDKManager has no PublisherInfos",
                             "GoToPublisherPage: this SDKManager has no PublisherInfos",
                             "ShowGameRatePage: this SDKManager has no AppInfos",
                             "ResetRateme: this SDKManager has no AppInfos",
                             "GetGameMarketUrl: this SDKManager has no AppInfos"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // A facade built without a template must outlive a scene change just as a copied one does.
    ASSERT_TRUE(LoadScene("Other"));
    EXPECT_EQ(SDKManager::Instance(), facade);
}
