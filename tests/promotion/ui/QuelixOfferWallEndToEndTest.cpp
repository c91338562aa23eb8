// The offer wall on the cover against the local HTTPS promotion server and the phone's installed
// packages: the entry opens the wall, a tapped card goes into the click history, the game gets
// installed, coming back closes the wall and a claim pays once; the histories outlive the run
// and nothing is paid twice.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/media/ImageCodec.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixPlayerPrefs.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixOfferWallButton.h"
#include "promotion/ui/QuelixOfferWallList.h"
#include "promotion/ui/QuelixOfferWallRewardRegister.h"
#include "promotion/ui/QuelixScrollList.h"
#include "sdk/device/Device.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;
using Wall = QuelixOfferWallList;
using Record = QuelixOfferWallList::OfferWallRecordData;

// Red carries the shade and blue is 120; green and alpha stay at 255.
std::string WallIconPng(uint8_t shade) {
    std::vector<uint8_t> px(32 * 32 * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = shade, px[i + 2] = 120;
    auto bytes = engine::ImageCodec::EncodePNG(32, 32, 4, px.data());
    return std::string(bytes.begin(), bytes.end());
}

// gtoken is the reward as text, and it decides whether a game is on the wall: "50" puts w1 there,
// while the empty one keeps "plain" off. The id also gives the package name, com.w1 for w1, by
// which the game is later found installed.
std::string GameJson(const std::string& id, const std::string& gtoken, const std::string& desc) {
    return R"({"game_id":")" + id + R"(","name":"Game )" + id + R"(","url":"market://details?id=com.)" + id +
           R"(","gtoken":")" + gtoken + R"(","gtoken_desc":")" + desc + R"(","rating_value":4,"resources":[)" +
           R"({"resource_id":"icon_)" + id + R"(","resource_type":0,"name":"icon_)" + id + R"(.png","url":"{base}/media/icon_)" +
           id + R"(.png"}]})";
}

// Reads a saved history straight from the preferences, so it shows what a later run would find and
// not what the wall holds in memory. The ids come in stored order, and a key that was never set
// reads as an empty list.
std::vector<std::string> Ids(const char* key) {
    bool ok = false;
    auto list = JsonCustom::ToObject<Record::List>(engine::Prefs::GetString(key, "[]"), ok);
    std::vector<std::string> ids;
    if (list)
        for (auto& r : *list) ids.push_back(r->gameId);
    return ids;
}

}  // namespace

class QuelixOfferWallEndToEndTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok) << "openssl could not make the test certificates";
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        server->SetDefault("/game/promote/enable",
                           {200, R"({"code":"0000","msg":"success","enable_promote_other":true,"enable_offerwall":"1",)"
                                 R"("account_id":"a1","game_id":"g1"})"});
        server->SetDefault("/game/promote/active/list",
                           {200, R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)" +
                                     GameJson("w1", "50", "gold coins") + "," + GameJson("w2", "30", "gold coins") +
                                     "," + GameJson("plain", "", "") + R"(],"ext_games":[]})"});
        // No other games are offered, so the promoted list is the only source of cards.
        server->SetDefault("/game/promote/inactive/list", {200, R"({"code":"0000","msg":"success","games":[]})"});
        for (auto [id, shade] : {std::pair{"w1", 40}, {"w2", 140}, {"plain", 220}})
            server->AddMedia(std::string("icon_") + id + ".png", WallIconPng(static_cast<uint8_t>(shade)));
        // A failed ASSERT inside StartRun leaves only StartRun. This wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(StartRun());
    }
    void TearDown() override {
        if (!restarting) server->Stop();
        EngineFixture::TearDown();
    }
    // A new run of the game over the same data and the same server.
    void NewRun() {
        restarting = true;  // the fixture's restart tears down: the server outlives the run
        Restart();
        restarting = false;
        // The new run starts with a new engine, which must be pointed at the server again; the
        // port is still the same.
        local_promotion_server::Connect(engine(), server->port());
    }

    // The cover with the promoted list in; rewards counts the register's events.
    void StartRun() {
        ASSERT_TRUE(LoadScene("Conver"));
        // The manager and the entry are looked up again in each run, since those of the last run
        // went with its scene.
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        QuelixDebug::SetDebug(true);
        m->Init("Zone", "English");
        // The entry shows itself only when there is something to offer or to claim, so the games
        // must be in before it is judged.
        ASSERT_TRUE(PumpUntil([&] { return !m->quelixGames.empty(); }, 10s));
        entry = engine::FindObjectOfType<QuelixOfferWallButton>();
        ASSERT_TRUE(entry);
        auto reg = engine::FindObjectOfType<QuelixOfferWallRewardRegister>();
        ASSERT_TRUE(reg);
        // Each event adds one element, so the vector shows both the amounts and how many times a
        // payment was made.
        reg->OnOfferWallRewardEvent.AddListener([this](int total) { rewards.push_back(total); });
        StepFrames(2);
    }
    // A tap at the middle of a canvas object, as a player's finger.
    void Tap(engine::SceneObject& o) {
        // Layout is brought up to date first; otherwise the corners could be those from before the
        // last change, and the tap would miss.
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 c[4];
        o.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 200) and
        // (300, 260) give (200, 230).
        const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        auto& in = engine::InputSystem::Get();
        in.BeginTouch(1, at);
        // Press and release need separate frames to be seen as two events. The frame after the
        // release lets the click take effect.
        StepFrames(1);
        in.EndTouch(1);
        StepFrames(1);
    }
    // The name may be a path such as Body/ClaimButton, followed downwards from root.
    engine::SceneObject& Named(engine::SceneObject& root, const std::string& name) {
        auto* t = root.transform().Find(name);
        EXPECT_TRUE(t) << name;
        return t->gameObject();
    }
    // The wall's shown card of a game.
    QuelixDetailFillItem* CardOf(const std::string& id) {
        // Without an open wall there is no card, so the function can be polled before the wall is
        // up.
        if (!Wall::_instance) return nullptr;
        auto list = Wall::_instance->gameObject().GetComponentInChildren<QuelixScrollList>();
        // Cards that are switched off or not filled are passed over. The pointer is good only
        // while the wall lives, so the tests look the card up each time.
        for (auto& card : list->items)
            if (card->gameObject().activeInHierarchy() && card->gameInfo && card->gameInfo->game_id == id)
                return card.get();
        return nullptr;
    }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> m;
    engine::Ref<QuelixOfferWallButton> entry;
    std::vector<int> rewards;
    bool restarting = false;
};

TEST_F(QuelixOfferWallEndToEndTest, ClickedInstalledAndBackPaysOnceAndTheHistoriesOutliveTheRun) {
    ASSERT_TRUE(entry->childRootItem->activeSelf()) << "the wall is on and offers games";
    Tap(Named(entry->gameObject(), "Body/OfferWallButton"));
    ASSERT_TRUE(Wall::_instance);
    // Both cards are waited for, because the lines below use the returned pointers directly.
    ASSERT_TRUE(PumpUntil([&] { return CardOf("w1") && CardOf("w2"); }, 5s));
    StepFrames(2);
    EXPECT_FALSE(CardOf("plain")) << "a game without a reward is not on the wall";
    EXPECT_EQ(CardOf("w1")->offerWallReward->text, "50");
    Tap(CardOf("w1")->gameObject());
    Tap(CardOf("w2")->gameObject());
    // The click is saved at the tap, in tap order and before anything is installed. A later run
    // can thus still pay for it.
    EXPECT_EQ(Ids(QuelixPlayerPrefs::OfferWallClickHistoryKey), (std::vector<std::string>{"w1", "w2"}));
    ASSERT_TRUE(PumpUntil([&] {
        // The statistic travels over a real connection, so the server's record is polled instead
        // of being read once.
        for (auto& r : server->Requests())
            if (r.path == "/statistic/resource/click") return true;
        return false;
    })) << "the click statistic goes out as for any card";

    sdk::Device::AddInstalledPackage("com.w1");  // the player installs w1 from its store page
    // Losing and regaining focus stands for the trip to the store. The package is added before it,
    // since the wall looks for finished installs on the return.
    engine().SendApplicationFocus(false);
    engine().SendApplicationFocus(true);
    StepFrames(2);
    EXPECT_FALSE(Wall::_instance) << "back in the game with a reward waiting: the wall closes";
    auto& claim = Named(entry->gameObject(), "Body/ClaimButton");
    ASSERT_TRUE(claim.activeInHierarchy());
    Tap(claim);
    // w2 was tapped too but is not installed, so the total is 50 and not 80.
    EXPECT_EQ(rewards, std::vector<int>{50});
    auto& message = Named(entry->transform().parent()->gameObject(), "RewardPanel/Plate/Message");
    EXPECT_TRUE(message.activeInHierarchy());
    EXPECT_EQ(message.GetComponent<engine::Text>()->text, "Offer Wall Reward (50)");
    Tap(Named(message.transform().parent()->gameObject(), "OkButton"));
    EXPECT_FALSE(message.activeInHierarchy());
    EXPECT_FALSE(claim.activeInHierarchy()) << "w2 is not installed";
    // Claims without the button, which is hidden now. The single element left in rewards shows
    // that w1 is not paid a second time.
    Wall::TryClaimOfferWallReward();
    EXPECT_EQ(rewards, std::vector<int>{50});

    // A new run: the player installed w2 meanwhile, and w1 is still there.
    NewRun();
    sdk::Device::AddInstalledPackage("com.w1");
    // Both packages are in place before the run starts, so the check made once the games have
    // arrived finds them.
    sdk::Device::AddInstalledPackage("com.w2");
    // The fixture object lives on through the restart, so the amounts from the first run would
    // still be in here.
    rewards.clear();
    ASSERT_NO_FATAL_FAILURE(StartRun());
    // Read back from the saved data, this is the record that stops w1 from being paid again
    // although it is installed.
    EXPECT_EQ(Ids(QuelixPlayerPrefs::OfferWallRewardHistoryKey), std::vector<std::string>{"w1"});
    ASSERT_TRUE(entry->childRootItem->activeSelf()) << "no offer-wall game is left to promote, but w2 waits";
    auto& claimAgain = Named(entry->gameObject(), "Body/ClaimButton");
    ASSERT_TRUE(claimAgain.activeInHierarchy());
    Tap(claimAgain);
    EXPECT_EQ(rewards, std::vector<int>{30}) << "w2 only: w1 was paid in the last run";
    // Paying moves w2 from the click history to the reward history, behind w1. With the click
    // history empty, nothing is left that could become a claim.
    EXPECT_EQ(Ids(QuelixPlayerPrefs::OfferWallClickHistoryKey), std::vector<std::string>{});
    EXPECT_EQ(Ids(QuelixPlayerPrefs::OfferWallRewardHistoryKey), (std::vector<std::string>{"w1", "w2"}));
    // The entry works out its visibility in a frame, not inside the claim, so one has to pass
    // first.
    StepFrames(1);
    EXPECT_FALSE(entry->childRootItem->activeSelf()) << "nothing to offer and nothing to claim";
    Wall::TryClaimOfferWallReward();
    EXPECT_EQ(rewards, std::vector<int>{30});
}
