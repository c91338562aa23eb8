// The house banner over the level scene "City", the manager started against the local HTTPS
// promotion server (its flag answer and promoted list): the promoted game's icon is downloaded and
// shown, two seconds fully on screen send one impression batch, and a tap on the card sends the
// click with its attribution and opens the store page.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/media/ImageCodec.h"
#include "engine/ui/UITestInput.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixItem.h"
#include "sdk/device/Device.h"
#include "services/SDKManager.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;

// A 64 x 64 icon: a yellow disc on blue, so it is plainly a picture from the server.
std::string IconPng() {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool disc = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 22 * 22;
            uint8_t* p = &px[(y * 64 + x) * 4];
            p[0] = disc ? 250 : 30, p[1] = disc ? 200 : 90, p[2] = disc ? 40 : 200, p[3] = 255;
        }
    auto bytes = engine::ImageCodec::EncodePNG(64, 64, 4, px.data());
    return std::string(bytes.begin(), bytes.end());
}

class QuelixBannerEndToEndTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok) << "openssl could not make the test certificates";
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        // The level's screen would start the services facade, whose creation starts the manager
        // against this server too; these tests start the manager themselves.
        SDKManager::firstInit = false;
        ASSERT_TRUE(LoadScene("City"));
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        server->AddMedia("icon_g1.png", IconPng());
        server->Script("/game/promote/active/list",
                       {200, R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)"
                             R"({"game_id":"g1","name":"Harbour Cranes","url":"market://details?id=com.g1",)"
                             R"("rating_value":4.5,"install":"100,000 - 500,000","resources":[{"resource_id":"icon_g1",)"
                             R"("resource_type":0,"name":"icon_g1.png","url":"{base}/media/icon_g1.png"}]}],"ext_games":[]})"});
        server->SetDefault("/game/promote/inactive/list", {200, R"({"code":"0000","msg":"success","games":[]})"});
    }
    // The manager's start-up against the server: its flag answer, then the promoted list.
    void InitFromServer() {
        m->Init("Zone", "English");
        ASSERT_TRUE(PumpUntil([&] { return CountOf("/game/promote/enable") > 0; })) << "the flag is asked for";
        PumpUntil([&] { return !m->quelixGames.empty(); }, 3s);
    }
    int CountOf(const std::string& path) const {
        int n = 0;
        for (auto& r : server->Requests()) n += r.path == path;
        return n;
    }
    void TearDown() override {
        if (server) server->Stop();
        EngineFixture::TearDown();
    }
    std::vector<nlohmann::json> Bodies(const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (auto& r : server->Requests())
            if (r.path == path) out.push_back(nlohmann::json::parse(r.body, nullptr, false));
        return out;
    }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> m;
};

TEST_F(QuelixBannerEndToEndTest, TheBannerShowsTheIconReportsItsImpressionAndOpensTheStoreOnATap) {
    InitFromServer();
    ASSERT_TRUE(m->quelixFlag->enable_promote_other) << "the server's flag switches promotion on";
    ASSERT_EQ(m->quelixGames.size(), 1u);
    EXPECT_EQ(m->quelixGames[0]->game_id, "g1");
    engine::Ref<QuelixBanner> banner;
    ASSERT_TRUE(QuelixBanner::Load(banner, QuelixBannerType::Banner, QuelixBannerPosition::Top));
    QuelixDetailFillItem& card = *banner->detailItem;
    ASSERT_FALSE(card.imageInfos.empty());
    engine::Image* icon = card.imageInfos.back().image.get();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(PumpUntil([&] { return banner->itemRoot->activeSelf() && icon->sprite.valid(); }))
        << "the icon is downloaded and the waiting banner shows the game";
    EXPECT_EQ(card.gameName->text, "Harbour Cranes");
    EXPECT_EQ(card.install->text, "(100,000)");
    EXPECT_EQ(card.resource_ids, (std::vector<std::string>{"icon_g1"}));

    const std::string show = "/statistic/resource/show";
    StepSeconds(1.5f);
    // Real time for a batch sent too early to reach the server, with little game time passing.
    PumpUntil([] { return false; }, 200ms, 0.001f);
    EXPECT_TRUE(Bodies(show).empty()) << "not yet two seconds on screen";
    ASSERT_TRUE(PumpUntil([&] { return !Bodies(show).empty(); }));
    auto batch = Bodies(show);
    ASSERT_EQ(batch.size(), 1u);
    ASSERT_EQ(batch[0]["info"].size(), 1u) << batch[0].dump();
    EXPECT_EQ(batch[0]["info"][0]["game_id"], "g1");
    EXPECT_NE(batch[0].dump().find("icon_g1"), std::string::npos) << batch[0].dump();

    const size_t opened = sdk::Device::OpenedUrls().size();
    ASSERT_TRUE(engine::uitest::Tap(card.gameObject()));
    ASSERT_TRUE(PumpUntil([&] { return !Bodies("/statistic/resource/click").empty(); }));
    EXPECT_NE(Bodies("/statistic/resource/click")[0].dump().find("icon_g1"), std::string::npos);
    ASSERT_TRUE(PumpUntil([&] { return !Bodies("/statistic/game/innerfirstclick").empty(); }))
        << "the click records its attribution";
    ASSERT_EQ(sdk::Device::OpenedUrls().size(), opened + 1);
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://details?id=com.g1");
    StepSeconds(3);
    EXPECT_EQ(Bodies(show).size(), 1u) << "one impression batch";
}

TEST_F(QuelixBannerEndToEndTest, AFlagAnswerWithPromotionOffLeavesTheBannerEmpty) {
    server->Script("/game/promote/enable", {200, R"({"code":"0000","msg":"success","enable_promote_other":false})"});
    InitFromServer();
    EXPECT_FALSE(m->quelixFlag->enable_promote_other);
    engine::Ref<QuelixBanner> banner;
    ASSERT_TRUE(QuelixBanner::Load(banner, QuelixBannerType::Banner, QuelixBannerPosition::Top));
    StepFrames(90);
    EXPECT_TRUE(banner->waitingToShow());
    EXPECT_FALSE(banner->itemRoot->activeSelf());
    EXPECT_FALSE(banner->detailItem->gameInfo);
    EXPECT_EQ(CountOf("/statistic/resource/show"), 0);
}

}  // namespace
