#pragma once
// An ads console for a test scene: toggles mirroring the ad wrapper's debug output and refetch
// and the facade's house-ad fallback, buttons for every banner, interstitial and rewarded-video
// call, and a scrolling log that shows every debug line of the wrapper, numbered.
#include <string>

#include "engine/ui/Selectable.h"
#include "services/IronSourceAdsManagers.h"
#include "services/SDKComponent.h"
#include "ui/ScrollableText.h"

class AdsTestDemo : public SDKComponent {
    ENGINE_COMPONENT(AdsTestDemo, SDKComponent)

public:
    engine::Ref<ScrollableText> console;
    engine::Ref<IronSourceAdsManagers> manager;  // the wrapper; found on the first frame when unset
    engine::Ref<engine::Toggle> ironsourceDebugLog;
    engine::Ref<engine::Toggle> autoRefetch;
    engine::Ref<engine::Toggle> showHouseadWhileNoAds;

    void ToggleAutoFetch(bool flag);
    void ToggleShowHouseAdsWhileNoInterstitialAd(bool flag);
    void ToggleIronSourceDebug(bool flag);
    void ValidateIntegration();
    void DisplayBanenrWithoutLoad();
    void ShowBannerAd();
    void LoadBannerAd(bool hide);  // always loads shown: the argument is not used
    void HideBannerAd();
    void DestoryBanner();
    void FetchAds();
    void ShowInterstitialAd();
    void ShowInterstitialHouseAd();
    void ShowRewardVideo();
    void OnRewardAdCompleted() override;
    // Numbered by the console's line count before it, so a message of several lines moves the
    // numbering on by as many.
    void Append(const std::string& str);

protected:
    void Start() override;      // the wrapper, the toggles' states, the log subscription
    void OnDisable() override;  // the log subscription ends

private:
    bool subscribed_ = false;
    std::function<void(const std::string&)> previousLog_;
};
