// The reward and more-games widgets against the local HTTPS promotion server and the ad SDK's
// stand-in: from the splash, a watch-ad button of the test scene plays the video and is
// rewarded once through the facade; the cover's more-games button opens the more-games list
// holding the server's games.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "engine/media/ImageCodec.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UITestInput.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixDetailFillItem.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "promotion/ui/QuelixScrollList.h"
#include "sdk/ads/Ads.h"
#include "services/SDKManager.h"
#include "services/WatchAdButtonWithTwoStates.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;

// Encodes a 32 by 32 picture of four channels. The buffer starts at 255 everywhere and the loop
// then overwrites the first byte of each pixel, so a shade of 60 gives pixels of 60, 255, 255,
// 255. The two games get different shades and so different icon files.
std::string IconPng(uint8_t shade) {
    std::vector<uint8_t> px(32 * 32 * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = shade;
    auto bytes = engine::ImageCodec::EncodePNG(32, 32, 4, px.data());
    return std::string(bytes.begin(), bytes.end());
}

// Joins the pieces without escaping, so an id or name holding a quote or a backslash would break
// the JSON. The {base} mark goes out as plain text and is not filled in here. For g1 the icon
// becomes icon_g1.png, which has to match the name under which SetUp adds the picture to the
// server.
std::string GameJson(const std::string& id, const std::string& name) {
    return R"({"game_id":")" + id + R"(","name":")" + name + R"(","url":"market://details?id=com.)" + id +
           R"(","resources":[{"resource_id":"icon_)" + id + R"(","resource_type":0,"name":"icon_)" + id +
           R"(.png","url":"{base}/media/icon_)" + id + R"(.png"}]})";
}

class RewardWidgetsEndToEndTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::App::SetScreenSize(1280, 720);
        // A failed ASSERT leaves SetUp at once and the test body is then not run, but TearDown
        // still is.
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok) << "openssl could not make the test certificates";
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        // The answers are put in place before StartUp loads the splash, so the first requests of
        // the run already find them. The rewarded video switch is "1" here because the watch-ad
        // test needs the facade to report a reward ad as ready.
        server->SetDefault("/game/promote/enable",
                           {200, R"({"code":"0000","msg":"success","enable_promote_other":true,)"
                                 R"("enable_cash_ad_banner":"1","enable_cash_ad_interstitial":"1",)"
                                 R"("enable_cash_ad_rewardedvideo":"1","enable_offerwall":"0",)"
                                 R"("enable_moregame_interstitial":"1","enable_interstitial_pos":"",)"
                                 R"("account_id":"a1","game_id":"g0"})"});
        server->AddMedia("icon_g1.png", IconPng(60));
        server->AddMedia("icon_g2.png", IconPng(160));
        // Both games stand in inner_games and the other two groups are empty. StartUp waits for
        // exactly two games and the last test compares their names, so a game added here means
        // changing both.
        server->SetDefault("/game/promote/active/list",
                           {200, R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)" +
                                     GameJson("g1", "Harbour Cranes") + "," + GameJson("g2", "Night Sweeper") +
                                     R"(],"ext_games":[]})"});
        server->SetDefault("/game/promote/inactive/list", {200, R"({"code":"0000","msg":"success","games":[]})"});
    }
    void TearDown() override {
        // The pointer is still null when SetUp stopped at the certificates. The server is stopped
        // before the engine fixture is taken down.
        if (server) server->Stop();
        EngineFixture::TearDown();
    }
    // From the splash (a first start: no list there) to the cover, the promoted list held.
    void StartUp() {
        ASSERT_TRUE(LoadScene("Splash"));
        // The manager is looked up again on each poll because it may not exist yet. The list and
        // the scene change are waited for together, as either may come first.
        ASSERT_TRUE(PumpUntil([&] {
            auto m = QuelixSystemManagers::_instance;
            return m && m->quelixGames.size() == 2 && engine::Scenes::ActiveSceneName() == "Conver";
        }, 20s)) << "the flag, the promoted list and the cover";
    }
    std::unique_ptr<promo::PromoServer> server;
};

TEST_F(RewardWidgetsEndToEndTest, AWatchAdButtonPlaysTheVideoAndIsRewardedOnceThroughTheFacade) {
    StartUp();
    // The scene file is found relative to this source file and has to be registered before it can
    // be loaded by name.
    engine::Scenes::AddSceneOutsideBuild(
        "RewardWidgets", (std::filesystem::path(__FILE__).parent_path() / "data/scenes/RewardWidgets.json").string());
    ASSERT_TRUE(LoadScene("RewardWidgets"));
    sdk::Ads::SetRewardedVideoAvailable(true);
    ASSERT_TRUE(StepUntil([] { return SDKManager::Instance() && SDKManager::Instance()->IsRewardAdReady(); }, 2))
        << "the server's switch lets rewarded videos through";
    auto button = engine::FindObjectOfType<WatchAdButtonWithTwoStates>();
    ASSERT_TRUE(button);
    int rewards = 0;
    // The listener is added at run time beside the event bound in the scene. The counter shows how
    // often the reward came, the badge below that the scene's own binding ran too.
    button->OnReward.AddListener([&] { ++rewards; });
    StepFrames(1);
    ASSERT_TRUE(engine::uitest::Tap("TwoStateWatchButton"));
    EXPECT_EQ(sdk::Ads::CallCount("ShowRewardedVideo"), 1);
    // Two seconds give the video time to end and would also let a second reward show up, which the
    // exact count would catch.
    StepSeconds(2);
    EXPECT_EQ(rewards, 1);
    // The facade keeps the button that asked for the video as the target of the result.
    EXPECT_EQ(SDKManager::Instance()->rewardResultMessTarget.get(), button.get());
    auto badge = engine::SceneObject::Find("TwoStateRewardBadge");
    ASSERT_TRUE(badge) << "the scene's reward event shows its badge";
    EXPECT_TRUE(badge->activeInHierarchy());
    // The key is stored with {0} in it exactly as written here, so the text must not be formatted
    // first.
    EXPECT_EQ(engine::Prefs::GetInt("testScene_tap times {0}"), 1);
}

TEST_F(RewardWidgetsEndToEndTest, TheCoversMoreGamesButtonOpensTheListWithTheServersGames) {
    StartUp();
    auto list = QuelixMoreGamesList::Instance();
    ASSERT_TRUE(list);
    // The reference is tested again inside the wait because the object could go away while frames
    // are pumped.
    ASSERT_TRUE(PumpUntil([&] { return list && list->readyToShow(); }, 15s)) << "the list's games and icons";
    StepFrames(2);
    auto icon = engine::SceneObject::Find("MoreGamesIcon");
    ASSERT_TRUE(icon) << "the cover's more-games icon shows while the list is ready";
    ASSERT_TRUE(engine::spritetest::Tap("MoreGamesButton")) << "a sprite-kit button";
    ASSERT_TRUE(StepUntil([&] { return list && list->InShowingQuelixMoregameList(); }, 2));
    auto games = list->gameObject().GetComponentInChildren<QuelixScrollList>();
    ASSERT_TRUE(games);
    StepFrames(2);
    std::set<std::string> names;
    // Cards that are hidden or have no game are skipped. A set is used so that the order of the
    // cards does not matter; two cards of one game would count as one name.
    for (auto& card : games->items)
        if (card && card->gameObject().activeInHierarchy() && card->gameInfo) names.insert(card->gameInfo->name);
    EXPECT_EQ(names, (std::set<std::string>{"Harbour Cranes", "Night Sweeper"}));
    list->CloseGameList();
    StepSeconds(1);
    // Closing the list has to leave the player on the cover.
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Conver");
}

}  // namespace
