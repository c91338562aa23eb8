/*
 * Keeps two groups of scene objects in step with whether an interstitial can be shown. Every frame
 * DetectAdState asks the facade about the three ad kinds and reduces the answers to one flag, and
 * SetAdState switches the groups when that flag differs from the last one applied. A press goes to
 * the facade with the same type settings.
 */
#include "services/InterstitialAdStateButton.h"

#include "services/WatchAdButtonWithTwoStates.h"

using Kind = SDKManager::InterstitialAdsType;

ENGINE_REGISTER(InterstitialAdStateButton) {
    t.Field("adStateFlag", &InterstitialAdStateButton::adStateFlag);
    t.Field("preAdStateFalg", &InterstitialAdStateButton::preAdStateFalg);
    t.Field("adType", &InterstitialAdStateButton::adType);
    t.Field("autoDetectAdStateAndChangeType", &InterstitialAdStateButton::autoDetectAdStateAndChangeType);
    t.Field("isInterstitialAdReadyFlag", &InterstitialAdStateButton::isInterstitialAdReadyFlag);
    t.Field("isInterstitialHouseAdReadyFlag", &InterstitialAdStateButton::isInterstitialHouseAdReadyFlag);
    t.Field("isFullScreenInterstitialHouseAdReadyFlag",
            &InterstitialAdStateButton::isFullScreenInterstitialHouseAdReadyFlag);
    t.Field("availableStateItems", &InterstitialAdStateButton::availableStateItems);
    t.Field("noAvailableStateItems", &InterstitialAdStateButton::noAvailableStateItems);
    t.Method("ShowInterstitialAds", &InterstitialAdStateButton::ShowInterstitialAds);
    t.Method("CheckAdState", &InterstitialAdStateButton::CheckAdState);
}

void InterstitialAdStateButton::ToggleActive(const std::vector<engine::Ref<engine::SceneObject>>& list, bool flag) {
    for (auto& item : list) WatchAdButtonWithTwoStates::ToggleActive(item, flag);
}

bool InterstitialAdStateButton::DetectAdState() {
    auto facade = SDKManager::Instance();
    // All three flags are refreshed whatever adType says; without a facade each becomes false.
    isInterstitialAdReadyFlag = facade && facade->IsInterstitialAdReady();
    isInterstitialHouseAdReadyFlag = facade && facade->IsInterstitialHouseAdReady();
    isFullScreenInterstitialHouseAdReadyFlag = facade && facade->IsFullScreenInterstitialHouseAdReady();
    if (autoDetectAdStateAndChangeType)
        return isInterstitialAdReadyFlag || isInterstitialHouseAdReadyFlag || isFullScreenInterstitialHouseAdReadyFlag;
    switch (adType) {
        case Kind::InterstitialHouseAd:
            return isInterstitialHouseAdReadyFlag;
        case Kind::InterstitialAd:
            return isInterstitialAdReadyFlag;
        case Kind::FullScreenInterstitialHouseAd:
            return isFullScreenInterstitialHouseAdReadyFlag;
    }
    // Reached only if adType holds a value outside the three cases; that counts as not ready.
    return false;
}

// Start bypasses the comparison because preAdStateFalg begins as true: if an ad were ready at
// once, CheckAdState would see no change and leave the groups as the scene had them.
void InterstitialAdStateButton::Start() { SetAdState(DetectAdState()); }

void InterstitialAdStateButton::Update() { CheckAdState(); }

void InterstitialAdStateButton::CheckAdState() {
    const bool ready = DetectAdState();
    // With the last state false and ready true the groups switch once; on the next frame both are
    // true and nothing is touched.
    if (ready != preAdStateFalg) SetAdState(ready);
}

void InterstitialAdStateButton::SetAdState(bool flag) {
    preAdStateFalg = adStateFlag = flag;
    ToggleActive(availableStateItems, flag);
    ToggleActive(noAvailableStateItems, !flag);
}

void InterstitialAdStateButton::ShowInterstitialAds() {
    auto facade = SDKManager::Instance();
    if (!facade) {
        engine::Log::Error("ShowInterstitialAds: there is no SDKManager", this);
        return;
    }
    // Readiness is not tested here, so the facade receives the request even while the no-available
    // group is showing.
    facade->ShowInterstitialAds(adType, autoDetectAdStateAndChangeType);
}
