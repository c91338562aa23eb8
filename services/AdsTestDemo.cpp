/*
 * Connects a test scene's toggles and buttons to the ad wrapper and the SDKManager facade, and
 * shows the wrapper's log lines in a console. Start finds the wrapper, copies current settings
 * into the toggles and hooks the log; OnDisable unhooks it. Refetch, debug, validation and
 * fetching go to the wrapper, while banners, interstitials, rewarded videos and the house-ad
 * setting go through the facade. Handlers do nothing when their target is absent.
 */
#include "services/AdsTestDemo.h"

#include "services/SDKManager.h"

// The text names are separate from the C++ identifiers and do not follow a rename, so spellings
// such as "DestoryBanner" must stay as long as anything refers to them.
ENGINE_REGISTER(AdsTestDemo) {
    using Self = AdsTestDemo;
    t.Field("console", &Self::console);
    t.Field("manager", &Self::manager);
    t.Field("ironsourceDebugLog", &Self::ironsourceDebugLog);
    t.Field("autoRefetch", &Self::autoRefetch);
    t.Field("showHouseadWhileNoAds", &Self::showHouseadWhileNoAds);
    t.Method("ToggleAutoFetch", &Self::ToggleAutoFetch);
    t.Method("ToggleShowHouseAdsWhileNoInterstitialAd", &Self::ToggleShowHouseAdsWhileNoInterstitialAd);
    t.Method("ToggleIronSourceDebug", &Self::ToggleIronSourceDebug);
    t.Method("ValidateIntegration", &Self::ValidateIntegration);
    t.Method("DisplayBanenrWithoutLoad", &Self::DisplayBanenrWithoutLoad);
    t.Method("ShowBannerAd", &Self::ShowBannerAd);
    t.Method("LoadBannerAd", &Self::LoadBannerAd);
    t.Method("HideBannerAd", &Self::HideBannerAd);
    t.Method("DestoryBanner", &Self::DestoryBanner);
    t.Method("FetchAds", &Self::FetchAds);
    t.Method("ShowInterstitialAd", &Self::ShowInterstitialAd);
    t.Method("ShowInterstitialHouseAd", &Self::ShowInterstitialHouseAd);
    t.Method("ShowRewardVideo", &Self::ShowRewardVideo);
    t.Method("Append", &Self::Append);
}

void AdsTestDemo::Start() {
    // A wrapper already assigned is kept; the shared instance is only a fallback.
    if (!manager) manager = IronSourceAdsManagers::Instance();
    auto facade = SDKManager::Instance();
    // Set without notifying, because this only mirrors the present state and should not run the
    // toggle's handlers.
    if (ironsourceDebugLog && manager) ironsourceDebugLog->SetIsOnWithoutNotify(manager->showDebugLog);
    if (autoRefetch && manager) autoRefetch->SetIsOnWithoutNotify(manager->autoRefetchWhileFetchFail);
    if (showHouseadWhileNoAds && facade)
        showHouseadWhileNoAds->SetIsOnWithoutNotify(facade->showHouseAdWhileNoInterstitialAds);
    if (manager && !subscribed_) {
        // The wrapper holds one receiver: the one before ours still gets every line.
        previousLog_ = manager->additionLogInfo;
        // The callback is stored in the wrapper and may be called after this component is gone, so
        // it holds a Ref that it tests before use instead of a bare this pointer.
        engine::Ref<AdsTestDemo> self(this);
        // A local copy for the lambda, so forwarding does not depend on the member, which
        // OnDisable clears.
        auto previous = previousLog_;
        manager->additionLogInfo = [self, previous](const std::string& line) {
            if (previous) previous(line);
            if (self) self->Append(line);
        };
        subscribed_ = true;
    }
}

// Puts back the receiver saved in Start, replacing whatever the wrapper holds now. Without a
// subscription it leaves the wrapper alone, since previousLog_ would be empty and would wipe
// another receiver.
void AdsTestDemo::OnDisable() {
    if (!subscribed_) return;
    if (manager) manager->additionLogInfo = previousLog_;
    previousLog_ = nullptr;
    subscribed_ = false;
}

// The number is read before the line is added, so an empty console starts with "0--> ".
void AdsTestDemo::Append(const std::string& str) {
    if (!console) return;
    console->Append(std::to_string(console->messages.size()) + "--> " + str);
}

void AdsTestDemo::ToggleAutoFetch(bool flag) {
    if (manager) manager->autoRefetchWhileFetchFail = flag;
}

void AdsTestDemo::ToggleShowHouseAdsWhileNoInterstitialAd(bool flag) {
    if (auto facade = SDKManager::Instance()) facade->showHouseAdWhileNoInterstitialAds = flag;
}

// An unchanged value returns early, so the SDK is told only about real changes; the wrapper's flag
// and the SDK's adapter debugging are switched together.
void AdsTestDemo::ToggleIronSourceDebug(bool flag) {
    if (!manager || manager->showDebugLog == flag) return;
    manager->showDebugLog = flag;
    sdk::Ads::SetAdaptersDebug(flag);
}

void AdsTestDemo::ValidateIntegration() {
    if (manager) manager->validateIntegration();
}

void AdsTestDemo::DisplayBanenrWithoutLoad() {
    if (auto facade = SDKManager::Instance()) facade->ShowBannerAd(nullptr);
}

void AdsTestDemo::ShowBannerAd() {
    if (auto facade = SDKManager::Instance()) facade->ShowBannerAd(nullptr);
}

void AdsTestDemo::LoadBannerAd(bool) {
    if (auto facade = SDKManager::Instance()) facade->LoadBannerAd(IronSourceAdsManagers::preBannerShowOptions, false);
}

void AdsTestDemo::HideBannerAd() {
    if (auto facade = SDKManager::Instance()) facade->HideBannerAd();
}

void AdsTestDemo::DestoryBanner() {
    if (auto facade = SDKManager::Instance()) facade->DestroyBannerAd();
}

void AdsTestDemo::FetchAds() {
    if (manager) manager->FetchAds();
}

void AdsTestDemo::ShowInterstitialAd() {
    if (auto facade = SDKManager::Instance()) facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialAd);
}

void AdsTestDemo::ShowInterstitialHouseAd() {
    if (auto facade = SDKManager::Instance())
        facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd);
}

// Passes this component along as the one asking for the reward; its OnRewardAdCompleted override
// writes a line to the console.
void AdsTestDemo::ShowRewardVideo() {
    if (auto facade = SDKManager::Instance()) facade->WatchRewardAd(*this);
}

void AdsTestDemo::OnRewardAdCompleted() { Append("OnRewardAdCompleted"); }
