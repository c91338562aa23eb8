// The game from its splash screen against the local HTTPS promotion server and the ad SDK's
// stand-in: start-up asks for the flag, sends the start statistics and asks for the promoted
// list; in the level scene the game-play interstitial follows the server's allowed positions;
// and the banner place shows the network banner, or the house banner for a forcing screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/media/ImageCodec.h"
#include "engine/store/Prefs.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "sdk/ads/Ads.h"
#include "services/IronSourceAdsManagers.h"
#include "services/SDKBannerAdComponent.h"
#include "services/SDKManager.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;

// Fills a 16 by 16 picture of four channels, 16 * 16 * 4 = 1024 bytes all set to 200, and encodes
// it. The string is built from the iterator range, so zero bytes inside the PNG do not cut it
// short.
std::string IconPng() {
    std::vector<uint8_t> px(16 * 16 * 4, 200);
    auto bytes = engine::ImageCodec::EncodePNG(16, 16, 4, px.data());
    return std::string(bytes.begin(), bytes.end());
}

// The positions are pasted into the JSON as they come, so they must hold no quote or backslash.
// "2,4" becomes "enable_interstitial_pos":"2,4".
std::string FlagBody(const std::string& positions) {
    return R"({"code":"0000","msg":"success","enable_promote_other":true,"enable_cash_ad_banner":"1",)"
           R"("enable_cash_ad_interstitial":"1","enable_cash_ad_rewardedvideo":"1","enable_offerwall":"0",)"
           R"("enable_moregame_interstitial":"0","enable_interstitial_pos":")" +
           positions + R"(","account_id":"a1","game_id":"g0"})";
}

class ServicesEndToEndTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok) << "openssl could not make the test certificates";
        // The server is connected to the running engine, so the base SetUp must come first. A
        // failed assertion here leaves the server null, and the test body is then skipped.
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        server->AddMedia("icon_g1.png", IconPng());
        server->SetDefault("/game/promote/active/list",
                           {200, R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)"
                                 R"({"game_id":"g1","name":"Harbour Cranes","url":"market://details?id=com.g1",)"
                                 R"("resources":[{"resource_id":"icon_g1","resource_type":0,"name":"icon_g1.png",)"
                                 R"("url":"{base}/media/icon_g1.png"}]}],"ext_games":[]})"});
        server->SetDefault("/game/promote/inactive/list", {200, R"({"code":"0000","msg":"success","games":[]})"});
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped early, hence the null check. The server stops
        // while the engine it was connected to still exists.
        if (server) server->Stop();
        EngineFixture::TearDown();
    }
    // Compares the whole path, so the active list and the inactive list are counted apart.
    int CountOf(const std::string& path) const {
        int n = 0;
        for (auto& r : server->Requests()) n += r.path == path;
        return n;
    }
    // From the splash screen to the promoted list held.
    void StartUp(const std::string& allowedPositions) {
        // The flag's answer must be in place before Splash loads, because loading that scene is
        // what starts the requests.
        server->SetDefault("/game/promote/enable", {200, FlagBody(allowedPositions)});
        ASSERT_TRUE(LoadScene("Splash"));
        // The answers arrive over a real connection, so this waits on the wall clock. The instance
        // is looked up anew on each turn because it may not exist yet.
        ASSERT_TRUE(PumpUntil([&] {
            auto m = QuelixSystemManagers::_instance;
            return m && !m->quelixGames.empty() && CountOf("/statistic/game/start") > 0;
        })) << "flag, start statistics and list";
        ASSERT_TRUE(SDKManager::instance);
        ASSERT_TRUE(IronSourceAdsManagers::instance);
    }
    // Serves as the whole body of two tests. An assertion that fails inside it leaves only this
    // function, which is enough as nothing follows the call.
    void PlayCity(const std::string& positions, bool shown);
    std::unique_ptr<promo::PromoServer> server;
};

TEST_F(ServicesEndToEndTest, StartUpAsksForTheFlagThenSendsTheStatisticsAndAsksForTheLists) {
    StartUp("2");
    auto requests = server->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/game/promote/enable") << "the flag is the first request";
    EXPECT_EQ(CountOf("/game/promote/enable"), 1);
    EXPECT_EQ(CountOf("/statistic/game/start"), 1);
    EXPECT_EQ(CountOf("/game/promote/active/list"), 1);
    // The broadcasts are not part of what StartUp waits for, so they get their own limit of three
    // seconds.
    EXPECT_TRUE(PumpUntil([&] { return CountOf("/game/broadcast") > 0; }, 3s)) << "and the broadcasts";
    auto m = QuelixSystemManagers::_instance;
    EXPECT_EQ(m->country(), "Europe/London") << "the device's zone reached the manager";
    // Asks the server again instead of using the copy above, so that the broadcast requests are
    // checked for their signatures too.
    for (auto& r : server->Requests()) EXPECT_TRUE(r.signValid) << r.path;
}

// The level's start asks at the game-play position; the server's flag allows it or not.
void ServicesEndToEndTest::PlayCity(const std::string& positions, bool shown) {
    StartUp(positions);
    // An interstitial must be ready before the level loads. Otherwise the case that expects none
    // would pass for lack of an ad and prove nothing about the positions.
    ASSERT_TRUE(StepUntil([] { return sdk::Ads::IsInterstitialReady(); }, 2));
    // Shows during start-up are left out by taking the count here and comparing the difference
    // later. The log is cleared for the same reason.
    const int shows = sdk::Ads::CallCount("ShowInterstitial");
    log.Clear();
    ASSERT_TRUE(LoadScene("City"));
    StepFrames(2);
    EXPECT_EQ(sdk::Ads::CallCount("ShowInterstitial") - shows, shown ? 1 : 0);
    // The braces are part of the stored key. This count is absolute, unlike the call count above,
    // so a game-play popup counted before City would fail the test.
    EXPECT_EQ(engine::Prefs::GetInt("GamePlay_interstitial popup times {0}", 0), shown ? 1 : 0);
    EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), shown ? 1 : 0);
}

}  // namespace

TEST_F(ServicesEndToEndTest, InTheLevelTheNetworkInterstitialShowsWhereTheServerAllowsGamePlay) { PlayCity("2,4", true); }

// Position 4 is in both lists, so the 2 of the test above is what lets the interstitial through,
// and neither 3 nor 4 does.
TEST_F(ServicesEndToEndTest, InTheLevelNoInterstitialWhereTheServerLeavesGamePlayOut) { PlayCity("3,4", false); }

TEST_F(ServicesEndToEndTest, TheBannerPlaceShowsTheNetworkBannerOrTheHouseBannerWhenForced) {
    StartUp("2");
    ASSERT_TRUE(LoadScene("City"));
    auto screen = engine::SceneObject::Create("LevelBanner")->AddComponent<SDKBannerAdComponent>();
    StepFrames(3);
    EXPECT_TRUE(sdk::Ads::bannerVisible());
    auto m = QuelixSystemManagers::_instance;
    EXPECT_FALSE(QuelixSystemManagers::IsInDisplaying(m->currentQuelixBannerItem));

    // The option changes while the object is inactive, so whatever runs on activation already sees
    // the forced choice.
    screen->gameObject().SetActive(false);
    screen->quelixBannerOption = SDKBannerAdComponent::QuelixBannerOption::ForceQuelixBanner;
    screen->gameObject().SetActive(true);
    screen->LoadBannerAd();
    // The icon comes from the server, so frames are pumped in real time. The current item is read
    // again on each turn, since it may change while waiting.
    ASSERT_TRUE(PumpUntil([&] { return QuelixSystemManagers::IsInDisplaying(m->currentQuelixBannerItem); }))
        << "the promoted game's icon arrives and the house banner stands in";
    EXPECT_FALSE(sdk::Ads::bannerVisible());
}
