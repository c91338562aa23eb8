#pragma once
// A screen's request for the banner place: where, how big, and whether the house banner must
// stand in for the network banner. Loads on its first frame, closes when disabled, and turns to
// the house banner when the server switches network banners off.
#include "services/BannerShowOptions.h"
#include "services/SDKComponent.h"

class SDKBannerAdComponent : public SDKComponent {
    ENGINE_COMPONENT(SDKBannerAdComponent, SDKComponent)

public:
    enum class QuelixBannerOption { None = 0, ForceQuelixBanner = 1 };

    bool destroyToClose = false;  // closing destroys the network banner and loads it again hidden
    QuelixBannerOption quelixBannerOption = QuelixBannerOption::None;
    BannerShowOptions ShowOption;

    static bool hasInitAdmob;  // set by the run's first load request of any banner component

    // Network banners allowed and one with ShowOption loaded.
    bool isBannerAdReadyFlag() const;

    void LoadBannerAd();
    void CloseBanner();
    void FreashData() override { LoadBannerAd(); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

ENGINE_ENUM(SDKBannerAdComponent::QuelixBannerOption, {"None", SDKBannerAdComponent::QuelixBannerOption::None},
            {"ForceQuelixBanner", SDKBannerAdComponent::QuelixBannerOption::ForceQuelixBanner})
