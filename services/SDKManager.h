#pragma once
// The services facade: the one door from the game's screens to interstitials, rewarded videos,
// banners, the more-games screens, analytics-counted publisher and social pages and the rate
// switch. A kept component, created on the first request of a run (from its template when there
// is one); a later copy destroys itself. Creating it starts, in this order, the promotion
// library, the analytics wrapper and the ad wrapper. Every frame it shares the one banner place
// between the network banner and the house banner.
#include <string>

#include "engine/core/Core.h"
#include "promotion/core/InterstitialAdPosition.h"
#include "promotion/core/QuelixBannerShowOptions.h"
#include "services/BannerShowOptions.h"
#include "services/MoreGameDialogType.h"

class AppInfos;
class PublisherInfos;
class SDKComponent;
class SDKBannerAdComponent;

class SDKManager : public engine::Component {
    ENGINE_COMPONENT(SDKManager, engine::Component)

public:
    enum class InterstitialAdsType { InterstitialHouseAd = 0, InterstitialAd = 1, FullScreenInterstitialHouseAd = 2 };

    bool showHouseAdWhileNoInterstitialAds = false;  // auto-detect flag of ShowInterstitialAds(adType)
    engine::Ref<PublisherInfos> publisherInfos;
    engine::Ref<AppInfos> appInfos;
    engine::Ref<engine::SceneObject> specialQuelixBannerOptionBanenr;  // forces the house banner
    engine::Ref<SDKComponent> rewardResultMessTarget;                  // never cleared

    static engine::Ref<SDKManager> instance;
    static bool firstInit;  // no creation attempt yet in this run

    // The facade; none once the first creation attempt of the run has failed or it was destroyed.
    static engine::Ref<SDKManager> Instance();

    // Server switches and readiness.
    bool CheckIfEnableCashAd_Banner() const;
    bool CheckIfEnableCashAd_Interstitial() const;
    bool CheckIfEnableCashAd_RewardVideo() const;
    bool CheckIfEnableMoregameInterstitial() const;
    bool IsInterstitialHouseAdReady() const;
    bool IsFullScreenInterstitialHouseAdReady() const;
    bool IsInterstitialAdReady() const;
    bool IsRewardAdReady() const;
    bool IsBannerAdReady() const;
    bool IsBannerAdReady(const BannerShowOptions& options) const;
    static bool CheckMoreGameHadLoadQuelix(MoreGameDialogType dialogType);
    static bool GetPreLoadInterstitialAdsInfo(engine::Ref<engine::Object>& sprite, std::string& link) { return false; }
    std::string GetGameMarketUrl();
    bool IsRatemeDisabled() const;

    // The game's interstitial entry point; never waits.
    static void ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition adPosition, bool ignoreMoreGameList);
    static void ShowInterstitialAdWithoutAdPosition(bool ignoreMoreGameList, const std::string& menuAnalyticsName);
    void ShowInterstitialAds(InterstitialAdsType adType);
    void ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType);
    // Among the two house kinds, maybe switches targetType (draws 0..99; <= 50 prefers the other).
    static void CheckRandomHouseAdType(InterstitialAdsType& targetType, bool isInterstitialHouseAdReadyFlag,
                                       bool isFullScreenInterstitialHouseAdReadyFlag);

    // Rewarded video: only the last requester is rewarded, once.
    void WatchRewardAd(SDKComponent& target);
    void WatchRewardAdComplete();
    void FreashSDKComponents();

    void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod);
    void OpenGameList(MoreGameDialogType moreGameDialogType);
    void OpenTwitter();
    void OpenFacebook();
    void ShowGameRatePage();
    void ResetRateme();
    void InitQuelixSystem();   // once, at creation
    void CheckRequireItems();  // once, at creation

    // ---- banners ------------------------------------------------------------------------------
    static void LockBanner(engine::SceneObject* item);
    static void UnLockBanner(engine::SceneObject* item);
    void LoadBannerAd(const BannerShowOptions& options, bool hide);
    void ShowBannerAd(const BannerShowOptions* options);  // null: the last request's options
    void HideBannerAd();
    void DestroyBannerAd();
    void AddSpecialQuelixBannerOptionComponent(SDKBannerAdComponent& target);
    void RemoveSpecialQuelixBannerOptionComponent(SDKBannerAdComponent& target);
    // The per-frame arbitration of the banner place.
    static void CheckQuelixBannerState(engine::SceneObject* specialitem);
    // Copies the network banner's place and size into the record; true when nothing changed.
    static bool CheckBannerOptions(sdk::AdBannerPosition position, QuelixBannerType size,
                                   QuelixBannerShowOptions& quelixOptions);

    // Opens a store or publisher page through the device's URL gate.
    static bool OpenMarketPage(const std::string& url);

protected:
    void Awake() override;    // a second facade destroys itself; the first registers and starts services
    void Update() override;   // the banner arbitration
    void OnReset() override;  // authoring: the object is named "SDKManager"

private:
    void GoToPublisherPage();
    InterstitialAdsType DetectTargetAdType(InterstitialAdsType sourceAdType);
};

ENGINE_ENUM(SDKManager::InterstitialAdsType,
            {"InterstitialHouseAd", SDKManager::InterstitialAdsType::InterstitialHouseAd},
            {"InterstitialAd", SDKManager::InterstitialAdsType::InterstitialAd},
            {"FullScreenInterstitialHouseAd", SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd})
