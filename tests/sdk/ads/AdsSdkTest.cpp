/*
 * Steps an engine frame by frame and checks which ad events come out, in what order and on which
 * frame. Handlers added by Listen append a text to a shared list, while a receiver component in
 * the scene lets the queued events out, so a test needs both before it can expect a text. Outcomes
 * are scripted before the request they answer; a load without a script succeeds after one frame.
 * Readiness, visibility and call counts are read straight from the static Ads interface and
 * compared with the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ads/Ads.h"
#include "tests/support/EngineFixture.h"

using sdk::AdBannerPosition;
using sdk::AdBannerSize;
using sdk::AdOutcome;
using sdk::Ads;

class AdsSdkTest : public testing_support::EngineFixture {
protected:
    // No test here needs the scene list or stored preferences, so the engine starts without them.
    AdsSdkTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}

    // Names of the events raised, in order.
    std::vector<std::string> raised;
    // Handlers are added to those already there, so a second call in one test would record an
    // event twice. They write to the fixture's one list, which tests clear between stages.
    void Listen() {
        auto& e = Ads::Events();
        e.onInterstitialAdReadyEvent += [this] { raised.push_back("interstitial ready"); };
        e.onInterstitialAdLoadFailedEvent += [this](sdk::AdError err) {
            // The code is part of the text, so that failures in a row can be told apart and their
            // order checked.
            raised.push_back("interstitial load failed " + std::to_string(err.code));
        };
        e.onInterstitialAdOpenedEvent += [this] { raised.push_back("interstitial opened"); };
        e.onInterstitialAdShowSucceededEvent += [this] { raised.push_back("interstitial shown"); };
        e.onInterstitialAdShowFailedEvent += [this](sdk::AdError) { raised.push_back("interstitial show failed"); };
        e.onInterstitialAdClosedEvent += [this] { raised.push_back("interstitial closed"); };
        e.onBannerAdLoadedEvent += [this] { raised.push_back("banner loaded"); };
        e.onBannerAdLoadFailedEvent += [this](sdk::AdError) { raised.push_back("banner load failed"); };
        e.onRewardedVideoAdRewardedEvent += [this](sdk::AdPlacement p) {
            raised.push_back("rewarded " + std::to_string(p.rewardAmount) + " " + p.rewardName);
        };
        e.onRewardedVideoAdClosedEvent += [this] { raised.push_back("rewarded video closed"); };
        e.onRewardedVideoAdShowFailedEvent += [this](sdk::AdError) { raised.push_back("rewarded video failed"); };
        e.onRewardedVideoAvailabilityChangedEvent += [this](bool v) {
            raised.push_back(std::string("available ") + (v ? "yes" : "no"));
        };
    }
    void AddReceiver() { engine::SceneObject::Create("Receiver")->AddComponent<sdk::AdsEventReceiver>(); }
};

TEST_F(AdsSdkTest, EventsArriveThroughTheReceiverOnALaterFrameNeverInsideTheRequest) {
    Listen();
    AddReceiver();
    // Ok(3) answers three frames after the request: two steps leave the list empty, the third
    // brings the event. Readiness changes with the answer, not with the request.
    Ads::ScriptInterstitialLoads({AdOutcome::Ok(3)});
    Ads::LoadInterstitial();
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(Ads::IsInterstitialReady());
    StepFrames(2);
    EXPECT_TRUE(raised.empty()) << "due three frames after the request";
    StepFrames(1);
    EXPECT_EQ(raised, std::vector<std::string>{"interstitial ready"});
    EXPECT_TRUE(Ads::IsInterstitialReady());

    // A request made by a handler while events are raised waits for a later frame.
    raised.clear();
    int loadsInHandler = 0;
    // Runs beside the recording handler and asks again from inside the delivery. If such a request
    // were answered in the same frame, all three failures would arrive in one step and the count
    // would be 3 after the first.
    Ads::Events().onInterstitialAdLoadFailedEvent += [&](sdk::AdError) {
        ++loadsInHandler;
        Ads::LoadInterstitial();
    };
    Ads::ScriptInterstitialLoads({AdOutcome::Fail(1, "a"), AdOutcome::Fail(2, "b"), AdOutcome::Fail(3, "c")});
    Ads::LoadInterstitial();
    for (int frame = 1; frame <= 3; ++frame) {
        StepFrames(1);
        EXPECT_EQ(loadsInHandler, frame) << "one failure a frame, never a loop inside one delivery";
    }
    // The third failure asked a fourth time with the script used up, so the default success
    // arrives on frame 4.
    StepFrames(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"interstitial load failed 1", "interstitial load failed 2",
                                                "interstitial load failed 3", "interstitial ready"}));
}

TEST_F(AdsSdkTest, WithoutAReceiverEventsWait) {
    Listen();
    // The load is answered, but with nothing to deliver it the event stays queued as the one
    // pending entry, then goes out on the first frame after a receiver exists.
    Ads::LoadInterstitial();
    StepFrames(5);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Ads::PendingEvents(), 1u);
    AddReceiver();
    StepFrames(1);
    EXPECT_EQ(raised, std::vector<std::string>{"interstitial ready"});
    EXPECT_EQ(Ads::PendingEvents(), 0u);
}

TEST_F(AdsSdkTest, InterstitialShowUsesTheLoadedAdAndClosesLater) {
    Listen();
    AddReceiver();
    Ads::ShowInterstitial();
    StepFrames(1);
    EXPECT_EQ(raised, std::vector<std::string>{"interstitial show failed"}) << "nothing loaded";
    raised.clear();
    Ads::LoadInterstitial();
    StepFrames(1);
    Ads::ShowInterstitial();
    // Readiness drops inside the show call, before any frame or event.
    EXPECT_FALSE(Ads::IsInterstitialReady()) << "a shown ad is used up";
    StepFrames(2);
    EXPECT_EQ(raised, (std::vector<std::string>{"interstitial ready", "interstitial opened", "interstitial shown",
                                                "interstitial closed"}));
}

TEST_F(AdsSdkTest, BannerLoadsShowUnlessHiddenAndADestroyedBannersAnswerIsDropped) {
    Listen();
    AddReceiver();
    // Hidden right after the request: it stays hidden when it loads.
    Ads::LoadBanner(AdBannerSize::SMART, AdBannerPosition::TOP);
    // The wish to hide is kept although no banner exists yet: the load succeeds, and the banner
    // stays invisible until DisplayBanner, which takes effect without a frame.
    Ads::HideBanner();
    StepFrames(1);
    EXPECT_TRUE(Ads::bannerLoaded());
    EXPECT_FALSE(Ads::bannerVisible());
    Ads::DisplayBanner();
    EXPECT_TRUE(Ads::bannerVisible());

    // A load destroyed before its answer: that answer never comes.
    raised.clear();
    Ads::LoadBanner(AdBannerSize::SMART, AdBannerPosition::BOTTOM);
    Ads::DestroyBanner();
    // An unscripted load answers after one frame, so two are enough for a stray answer to show up.
    StepFrames(2);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(Ads::bannerLoaded());

    // A load replaced before its answer: only the newer one answers.
    Ads::LoadBanner(AdBannerSize::BANNER, AdBannerPosition::BOTTOM);
    Ads::DestroyBanner();
    Ads::LoadBanner(AdBannerSize::BANNER, AdBannerPosition::TOP);
    EXPECT_FALSE(Ads::bannerLoaded());
    StepFrames(2);
    // Two loads but one text: an answer from the destroyed load would put a second one in the
    // list. Both requests are still counted below, since CallCount counts calls with their
    // arguments, not answers.
    EXPECT_EQ(raised, std::vector<std::string>{"banner loaded"});
    EXPECT_TRUE(Ads::bannerVisible());
    EXPECT_EQ(Ads::bannerPosition(), AdBannerPosition::TOP);
    EXPECT_EQ(Ads::bannerSize(), AdBannerSize::BANNER);
    EXPECT_EQ(Ads::CallCount("LoadBanner:BANNER,BOTTOM"), 1);
    EXPECT_EQ(Ads::CallCount("LoadBanner:BANNER,TOP"), 1);

    // The TOP banner is loaded at this point, so the false at the end is the effect of this
    // request and not a leftover.
    Ads::ScriptBannerLoads({AdOutcome::Fail(606, "no fill")});
    Ads::LoadBanner(AdBannerSize::SMART, AdBannerPosition::TOP);
    StepFrames(1);
    EXPECT_EQ(raised.back(), "banner load failed");
    EXPECT_FALSE(Ads::bannerLoaded());
}

TEST_F(AdsSdkTest, RewardedVideoEndsAsScripted) {
    Listen();
    AddReceiver();
    Ads::ShowRewardedVideo();
    StepFrames(1);
    EXPECT_EQ(raised, std::vector<std::string>{"rewarded video failed"}) << "none available";

    struct Case {
        sdk::RewardedVideoEnd end;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {sdk::RewardedVideoEnd::Rewarded, {"rewarded 5 Coins", "rewarded video closed"}},
        {sdk::RewardedVideoEnd::ClosedEarly, {"rewarded video closed"}},
        {sdk::RewardedVideoEnd::ShowFailed, {"rewarded video failed"}},
    };
    // Set once for all three cases: a finished video does not use up availability, unlike a shown
    // interstitial. The extra frame lets the availability event out, so that clear() in the loop
    // removes it before the first comparison.
    Ads::SetRewardedVideoAvailable(true);
    EXPECT_TRUE(Ads::IsRewardedVideoAvailable());
    StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        raised.clear();
        // Name and amount of the reward come from this placement: "Coins" and 5 turn into
        // "rewarded 5 Coins", which precedes the close. A video closed early raises the close
        // alone.
        Ads::ScriptRewardedVideoEnd(c.end, {"Home", "Coins", 5});
        Ads::ShowRewardedVideo();
        EXPECT_TRUE(raised.empty());
        StepFrames(3);
        EXPECT_EQ(raised, c.events);
    }
}

TEST_F(AdsSdkTest, InitRecordsTheKeyAndPrintsItRedacted) {
    Ads::Init("dummy-app-key-123", {Ads::kRewardedVideo, Ads::kInterstitial, Ads::kBanner});
    EXPECT_EQ(Ads::initAppKey(), "dummy-app-key-123");
    EXPECT_EQ(Ads::initAdUnits(), (std::vector<std::string>{"rewardedvideo", "interstitial", "banner"}));
    EXPECT_EQ(Ads::CallCount("Init:rewardedvideo,interstitial,banner"), 1);
    EXPECT_TRUE(log.Contains("Ads SDK: init, app key <redacted>, ad units rewardedvideo,interstitial,banner"));
    // Searches the log for the key without its last part, so a shortened print of it fails the
    // test too.
    EXPECT_FALSE(log.Contains("dummy-app-key"));
    EXPECT_EQ(Ads::GetAdvertiserId(), "") << "no identifier of the device is read";
    EXPECT_EQ(Ads::CallCount("GetAdvertiserId"), 1);
}
