#pragma once
// Stand-in for the ad-mediation SDK: records every call instead of reaching an ad network, and
// is scriptable (how loads and shows turn out, whether a rewarded video is there). What it has
// to tell comes as events that wait in a queue until the event-receiver component
// (AdsEventReceiver) raises them on the main thread, a frame or more after the request and never
// inside it. The application key is kept for tests to read and printed only redacted. State
// lives with the running engine, so every run starts clean.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace sdk {

// The SDK's own banner values.
enum class AdBannerPosition { TOP = 1, BOTTOM = 2 };
enum class AdBannerSize { SMART, BANNER };

struct AdError {
    int code = 0;
    std::string description;
};

// A rewarded video's placement and what it pays.
struct AdPlacement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
};

// One of the SDK's events: handlers run in the order they were added.
template <class... A>
class AdEvent {
public:
    using Handler = std::function<void(A...)>;
    AdEvent& operator+=(Handler handler) {
        handlers_.push_back(std::move(handler));
        return *this;
    }
    void Raise(A... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot)
            if (h) h(args...);
    }
    size_t size() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

struct AdsEvents {
    AdEvent<> onBannerAdLoadedEvent;
    AdEvent<AdError> onBannerAdLoadFailedEvent;
    AdEvent<> onBannerAdClickedEvent;
    AdEvent<> onBannerAdScreenPresentedEvent;
    AdEvent<> onBannerAdScreenDismissedEvent;
    AdEvent<> onBannerAdLeftApplicationEvent;
    AdEvent<> onInterstitialAdReadyEvent;
    AdEvent<> onInterstitialAdShowSucceededEvent;
    AdEvent<AdError> onInterstitialAdShowFailedEvent;
    AdEvent<> onInterstitialAdClickedEvent;
    AdEvent<AdError> onInterstitialAdLoadFailedEvent;
    AdEvent<> onInterstitialAdOpenedEvent;
    AdEvent<> onInterstitialAdClosedEvent;
    AdEvent<AdPlacement> onRewardedVideoAdRewardedEvent;
    AdEvent<AdError> onRewardedVideoAdShowFailedEvent;
    AdEvent<AdPlacement> onRewardedVideoAdClickedEvent;
    AdEvent<> onRewardedVideoAdOpenedEvent;
    AdEvent<> onRewardedVideoAdClosedEvent;
    AdEvent<bool> onRewardedVideoAvailabilityChangedEvent;
    AdEvent<> onRewardedVideoAdStartedEvent;
    AdEvent<> onRewardedVideoAdEndedEvent;
};

// How a scripted load or show turns out.
struct AdOutcome {
    bool success = true;
    AdError error;  // when not a success
    int frames = 1;  // frames until the SDK tells, at least one
    static AdOutcome Ok(int frames = 1) { return {true, {}, frames}; }
    static AdOutcome Fail(int code, std::string description, int frames = 1) {
        return {false, {code, std::move(description)}, frames};
    }
};

// How a rewarded video that is shown ends.
enum class RewardedVideoEnd { Rewarded, ClosedEarly, ShowFailed };

class Ads {
public:
    static constexpr const char* kRewardedVideo = "rewardedvideo";
    static constexpr const char* kInterstitial = "interstitial";
    static constexpr const char* kBanner = "banner";

    static AdsEvents& Events();

    // Configuration and start.
    static void SetClientSideCallbacks(bool on);
    // The advertiser-id question: recorded, and answered with nothing, since no identifier of
    // the device is ever read.
    static std::string GetAdvertiserId();
    static void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
    static void SetAdaptersDebug(bool on);
    static void ValidateIntegration();
    static void OnApplicationPause(bool paused);

    // Interstitial.
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();

    // Banner: a load replaces the banner; a hidden banner stays hidden when it loads.
    static void LoadBanner(AdBannerSize size, AdBannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();

    // Rewarded video.
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();

    // Scripting (tests and runs). Outcomes are taken in order; with none left, loads succeed
    // after one frame and a shown rewarded video pays.
    static void ScriptInterstitialLoads(std::vector<AdOutcome> outcomes);
    static void ScriptBannerLoads(std::vector<AdOutcome> outcomes);
    static void ScriptInterstitialShow(AdOutcome outcome);
    static void ScriptRewardedVideoEnd(RewardedVideoEnd end, AdPlacement placement = {});
    // The availability changes at once; the SDK tells it a frame later.
    static void SetRewardedVideoAvailable(bool available);
    // Raises one of the events a frame later, as the SDK would (a click, a dismissed screen).
    static void ScheduleEvent(std::function<void(const AdsEvents&)> raise, int frames = 1);

    // Delivery: called by the event receiver each frame; raises what is due.
    static void DeliverDueEvents();
    static size_t PendingEvents();

    // Recording.
    static const std::vector<std::string>& Calls();
    static int CallCount(const std::string& call);
    static const std::string& initAppKey();
    static const std::vector<std::string>& initAdUnits();
    static bool bannerLoaded();
    static bool bannerVisible();  // loaded and not hidden
    static AdBannerSize bannerSize();
    static AdBannerPosition bannerPosition();
    static std::string BannerPositionName(AdBannerPosition position);
    static std::string BannerSizeName(AdBannerSize size);
};

// The SDK's event-receiver component: raises the SDK's queued events on the main thread.
class AdsEventReceiver : public engine::Component {
    ENGINE_COMPONENT(AdsEventReceiver, engine::Component)

protected:
    void Update() override;
};

}  // namespace sdk

ENGINE_ENUM(sdk::AdBannerPosition, {"TOP", sdk::AdBannerPosition::TOP}, {"BOTTOM", sdk::AdBannerPosition::BOTTOM})
ENGINE_ENUM(sdk::AdBannerSize, {"SMART", sdk::AdBannerSize::SMART}, {"BANNER", sdk::AdBannerSize::BANNER})
