#pragma once
// The facade made from the game's templates, with the promotion manager's flag request failed
// against a closed local port (so promotion is off until a test turns it on), the ad wrapper's
// start-up answers in, and helpers that set what the promotion manager holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/core/ServerConnector.h"
#include "sdk/ads/Ads.h"
#include "services/IronSourceAdsManagers.h"
#include "services/SDKManager.h"
#include "tests/support/EngineFixture.h"

namespace facade_fixture {

// No promotion server: a port nobody listens on, so every request fails at once.
inline void NoPromotionServer() {
    QuelixServerSettings s;
    s.host = "127.0.0.1";
    s.port = 1;
    s.appKey = "00000000000000000000000000000000";
    s.signingSecret = "11111111111111111111111111111111";
    s.connectTimeoutMs = 500;
    s.totalTimeoutMs = 1000;
    ServerConnector::SetSettings(s);
}

inline std::shared_ptr<QuelixResponseGameInfoAndResource> Game(const std::string& id) {
    bool ok = false;
    auto game = JsonCustom::ToObject<QuelixResponseGameInfoAndResource>(
        R"({"game_id":")" + id + R"(","name":"Game )" + id + R"(","url":"market://details?id=com.)" + id +
            R"(","resources":[]})",
        ok);
    if (game) game->CheckAndFixNullError();
    return game;
}

class FacadeFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartFacade();
    }
    // After Restart() too: a run starts its facade again.
    void StartFacade() {
        NoPromotionServer();
        ASSERT_TRUE(LoadScene("Help"));
        facade = SDKManager::Instance();
        ASSERT_TRUE(facade);
        m = QuelixSystemManagers::_instance;
        ASSERT_TRUE(m);
        ads = IronSourceAdsManagers::instance;
        ASSERT_TRUE(ads);
        ASSERT_TRUE(PumpUntil([&] { return m->hasRetryRequestQuelixFlag && !QuelixSystemManagers::inActioning(); }))
            << "the flag request and its one retry fail";
        StepFrames(2);
        ASSERT_TRUE(sdk::Ads::IsInterstitialReady());
        log.Clear();
    }

    // Promotion on or off, and which house widgets have something to show (media need no
    // download: the manager's media types are cleared).
    void Promotion(bool on) { m->quelixFlag->enable_promote_other = on; }
    void House(bool banner, bool interstitial, bool fullScreen) {
        Promotion(true);
        m->quelixBannerResourceTypes.clear();
        m->quelixInterstitialResourceTypes.clear();
        m->quelixFullScreenInterstitialResourceTypes.clear();
        auto g = Game("g1");
        m->quelixGames = banner ? QuelixSystemManagers::Games{g} : QuelixSystemManagers::Games{};
        m->quelixInterstitialGames = interstitial ? QuelixSystemManagers::Games{g} : QuelixSystemManagers::Games{};
        m->quelixFullScreenInterstitialGames =
            fullScreen ? QuelixSystemManagers::Games{g} : QuelixSystemManagers::Games{};
        m->quelixBannerResourceReadyGames.clear();
        m->quelixInterstitialResourceReadyGames.clear();
        m->quelixFullScreenInterstitialResourceReadyGames.clear();
    }
    // The server's switches ("" is on) and allowed positions.
    void Switch(std::string QuelixResponseBodyQuelixFlag::*field, bool on) { (*m->quelixFlag).*field = on ? "" : "false"; }
    void AllowPositions(const std::string& positions) {
        m->quelixFlag->enable_interstitial_pos = positions;
        m->quelixFlag->ExplainValues();
    }

    bool HouseBannerUp() const { return QuelixSystemManagers::IsInDisplaying(m->currentQuelixBannerItem); }

    engine::Ref<SDKManager> facade;
    engine::Ref<QuelixSystemManagers> m;
    engine::Ref<IronSourceAdsManagers> ads;
};

}  // namespace facade_fixture
