#pragma once
// The ad wrapper: the game's only contact with the ad-mediation SDK. A kept component made from
// the template "IronSourceAdsManagers" on the first request of a run. When created it starts the
// SDK with the configured application key (never logged) and the three ad units, subscribes to
// the SDK's events and asks for an interstitial and a banner. It keeps one interstitial loaded,
// one banner with the options of the last request (hidden while a scene object locks it), and
// hands a rewarded video's reward to the one callback the last requester left.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "sdk/ads/Ads.h"
#include "services/BannerShowOptions.h"

class IronSourceAdsManagers : public engine::Component {
    ENGINE_COMPONENT(IronSourceAdsManagers, engine::Component)

public:
    // ---- template settings -------------------------------------------------------------------
    engine::Ref<engine::SceneObject> eventReceiverTemplate;  // the SDK's event receiver, made a child
    std::string appKey;                     // the SDK's application key; empty in the repository
    bool autoRefetchWhileFetchFail = true;  // ask again after a failed interstitial or banner load
    bool showDebugLog = true;               // debug lines, and the SDK's adapter debug output

    // ---- instance state -----------------------------------------------------------------------
    std::vector<engine::Ref<engine::SceneObject>> lockBannerItems;  // a live entry hides the banner
    bool inited = false;
    std::function<void()> rewardVideoCompleteCallBack;  // the last rewarded-video request's
    std::function<void(const std::string&)> additionLogInfo;  // receives every debug line

    // ---- run-wide state -----------------------------------------------------------------------
    static bool isBannerWantShowNow;
    static bool bannerLoaded;  // kept across an options change until the SDK reports a failure
    static BannerShowOptions preBannerShowOptions;  // the options of the last banner load request
    static engine::Ref<IronSourceAdsManagers> instance;
    static bool firstInit;

    // The wrapper; made only by the run's first request, none once gone or without a template.
    static engine::Ref<IronSourceAdsManagers> Instance();

    void FetchIntrstitialAd();
    void FetchBannerAd();  // loads the banner with the last options when none is loaded
    void FetchAds();
    void LoadBanner(const BannerShowOptions& options, bool hide);
    void ShowBannerAd(const BannerShowOptions* options);  // null: the last options
    void ShowBannerAd() { ShowBannerAd(nullptr); }
    void HideBannerAd();
    void DestroyBannerAd();

    // Locks: the banner stays hidden while a live locking object remains.
    static void LockBanner(engine::SceneObject* item);
    static void UnLockBanner(engine::SceneObject* item);
    bool CheckIsLockBanner();  // drops destroyed locks first
    static bool HasLockByItems();
    static bool IsWaitingBySpecialItem(engine::SceneObject* item);  // item is the only lock
    static bool IsWaitingLoadingBanner();  // wanted, not loaded, not locked
    static bool IsInShowingBanner();
    static bool IsWantShowShowBanner() { return isBannerWantShowNow; }
    static sdk::AdBannerPosition preBannerPosition() { return preBannerShowOptions.Position; }
    static QuelixBannerType preBannerSize() { return preBannerShowOptions.Size; }
    static bool IsBannerAdReady(const BannerShowOptions& targetShowOptions);
    static bool IsBannerAdReady();

    void ShowInterstitialAds();
    static bool IsInterstitialAdReady();
    void ShowRewardAd(std::function<void()> rewardCallback);
    static bool IsRewardAdReady();
    void CompleteRewardVideo();  // the stored callback runs at most once per request
    void ShowInterstitialHouseAd();
    void validateIntegration();

    void Append(const std::string& str);  // the debug log
    static std::string GetOptionsInfo(const BannerShowOptions& options);

    // ---- the SDK's events ------------------------------------------------------------------------
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const sdk::AdError& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();
    void InterstitialAdReadyEvent();
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailEvent(const sdk::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdLoadFailedEvent(const sdk::AdError& error);
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const sdk::AdError& error);
    void RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool value);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void InterstitialAdRewardedEvent();  // not subscribed

protected:
    void Awake() override;  // InitIronSource, then an interstitial and a banner are asked for
    void OnApplicationPause(bool paused) override;  // passed on to the SDK

private:
    void InitIronSource();
    void SubscribeEvents();
};
