#pragma once
// The promotion manager from the test template, in a scene build of "Start" and "Next", talking
// to the local promotion server; with helpers to pump frames until the server has seen requests,
// to read what it was sent and to make promotion cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixDetailFillItem.h"
#include "sdk/device/Device.h"
#include "tests/promotion/core/GameJson.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"
#include "tools/promoserver/PromoServer.h"

namespace manager_server {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using Game = std::shared_ptr<QuelixResponseGameInfoAndResource>;
using promotion_test::ParseGame;

inline std::string DataRoot() { return (std::filesystem::path(__FILE__).parent_path() / "data").string(); }

// A game record as the server sends it: an icon unless told otherwise, and its store page on
// the phone's store, so that installing "com.<id>" installs it.
inline std::string GameJson(const std::string& id, const std::string& extra = "", bool icon = true) {
    std::string resources =
        icon ? R"([{"resource_id":"r)" + id + R"(","resource_type":0,"name":"i.png","url":"{base}/media/i.png"}])"
             : R"([{"resource_id":"v)" + id + R"(","resource_type":4,"name":"v.mp4","url":"{base}/media/v.mp4"}])";
    return R"({"game_id":")" + id + R"(","name":"Game )" + id + R"(","url":"market://details?id=com.)" + id +
           R"(","resources":)" + resources + (extra.empty() ? "" : "," + extra) + "}";
}
inline std::string Games(const std::vector<std::string>& games) {
    std::string out = "[";
    for (size_t i = 0; i < games.size(); ++i) out += (i ? "," : "") + games[i];
    return out + "]";
}
inline std::string PromotedList(const std::vector<std::string>& special, const std::vector<std::string>& inner,
                                const std::vector<std::string>& ext = {}) {
    return R"({"code":"0000","msg":"success","special_games":)" + Games(special) + R"(,"inner_games":)" + Games(inner) +
           R"(,"ext_games":)" + Games(ext) + "}";
}
inline std::string Page(const std::vector<std::string>& games) {
    return R"({"code":"0000","msg":"success","games":)" + Games(games) + "}";
}
inline std::vector<std::string> Ids(const QuelixSystemManagers::Games& games) {
    std::vector<std::string> ids;
    for (const auto& g : games) ids.push_back(g ? g->game_id : "<null>");
    return ids;
}
inline void Install(const std::string& id) { sdk::Device::AddInstalledPackage("com." + id); }

class ManagerServerFixture : public testing_support::EngineFixture {
protected:
    ManagerServerFixture() : EngineFixture({.assetsRoot = DataRoot()}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok) << "openssl could not make the test certificates";
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        // No page runs on for ever unless a test asks for it.
        server->SetDefault("/game/promote/inactive/list", {200, Page({})});
        StartRun();
    }
    void TearDown() override {
        if (!restarting_) server->Stop();
        EngineFixture::TearDown();
    }

    // A new run of the game over the same data and the same server.
    void RestartRun() {
        restarting_ = true;  // the server outlives the run
        Restart();
        restarting_ = false;
        local_promotion_server::Connect(engine(), server->port());
        StartRun();
    }

    void StartRun() {
        ASSERT_TRUE(LoadScene("Start"));
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        // The template carries a queued record for the asset tests; these tests queue their own.
        m->waitForSendFirstClickDatas.clear();
        QuelixDebug::SetDebug(true);
    }

    // Init with zone and language; waits for the promoted list's answer (or its failure).
    void InitAndWaitForList() {
        const int before = log.Count("RequestQuelixListSuccess:") + log.Count("RequestQuelixListFail:");
        m->Init("Zone", "English");
        ASSERT_TRUE(PumpUntil(
            [&] { return log.Count("RequestQuelixListSuccess:") + log.Count("RequestQuelixListFail:") > before; }));
    }

    // Long enough for a request that was wrongly sent to arrive; little virtual time passes.
    void Settle(std::chrono::milliseconds span = 300ms) {
        auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            StepFrames(1, 0.001f);
            std::this_thread::sleep_for(2ms);
        }
    }
    // Waits until the server has seen n requests of the path.
    bool WaitFor(const std::string& path, int n) {
        return PumpUntil([&] { return CountOf(path) >= n; }, 8s, 0.001f);
    }

    std::vector<promo::RecordedRequest> RequestsOf(const std::string& path) const {
        std::vector<promo::RecordedRequest> out;
        for (auto& r : server->Requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    int CountOf(const std::string& path) const { return static_cast<int>(RequestsOf(path).size()); }
    Json BodyOf(const std::string& path, size_t index = 0) const {
        auto r = RequestsOf(path);
        return index < r.size() ? Json::parse(r[index].body) : Json();
    }
    // The paths of every request from the index on, in order of arrival, of the given paths only.
    std::vector<std::string> PathsSince(size_t from, const std::vector<std::string>& only) const {
        std::vector<std::string> out;
        auto all = server->Requests();
        for (size_t i = from; i < all.size(); ++i)
            if (std::find(only.begin(), only.end(), all[i].path) != only.end()) out.push_back(all[i].path);
        return out;
    }

    // A promotion card showing the game with the given media ids.
    QuelixDetailFillItem* Card(const std::string& gameJson, std::vector<std::string> ids) {
        QuelixDetailFillItem* card = engine::SceneObject::Create("Card")->AddComponent<QuelixDetailFillItem>().get();
        card->gameInfo = ParseGame(gameJson);
        card->resource_ids = std::move(ids);
        return card;
    }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> m;

private:
    bool restarting_ = false;
};

}  // namespace manager_server
