#pragma once
// A button whose two groups of scene objects follow interstitial readiness, and which shows an
// interstitial when pressed (ShowInterstitialAds, bound in the scene). With
// autoDetectAdStateAndChangeType any of the three kinds counts; otherwise only adType's.
#include <vector>

#include "engine/core/Core.h"
#include "services/SDKManager.h"

class InterstitialAdStateButton : public engine::Component {
    ENGINE_COMPONENT(InterstitialAdStateButton, engine::Component)

public:
    bool adStateFlag = false;
    bool preAdStateFalg = true;
    SDKManager::InterstitialAdsType adType = SDKManager::InterstitialAdsType::InterstitialHouseAd;
    bool autoDetectAdStateAndChangeType = true;
    bool isInterstitialAdReadyFlag = false;                 // network interstitial, seen last
    bool isInterstitialHouseAdReadyFlag = false;            // house interstitial
    bool isFullScreenInterstitialHouseAdReadyFlag = false;  // full-screen house interstitial
    std::vector<engine::Ref<engine::SceneObject>> availableStateItems;
    std::vector<engine::Ref<engine::SceneObject>> noAvailableStateItems;

    void CheckAdState();  // detects; switches the groups when the answer changed
    void SetAdState(bool flag);
    void SetAdState() { SetAdState(adStateFlag); }
    void ShowInterstitialAds();

    // Each existing object of the list; missing entries are skipped.
    static void ToggleActive(const std::vector<engine::Ref<engine::SceneObject>>& list, bool flag);

protected:
    void Start() override;   // the groups set from a detection, unconditionally
    void Update() override;  // CheckAdState

private:
    bool DetectAdState();
};
