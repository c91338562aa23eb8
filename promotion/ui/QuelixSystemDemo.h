#pragma once
// A developer screen that drives the promotion library by hand: it re-initialises the manager
// under another platform or application id, switches the culling of installed games, opens the
// more-games list with or without waiting, shows a house interstitial, moves and resizes a test
// banner and opens a mail link. Nothing in the game calls it; its buttons do, and its lists and
// toggle are wired on its first frame (a second later, on real time). Its normal steps are
// written as error lines, so they stand out in a device log.
//
// The facade, the banner components and the message box sit in the services layer above this
// library; that layer fills in services() when it is linked.
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "promotion/core/QuelixBannerShowOptions.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "sdk/ads/Ads.h"
#include "ui/DropDownItem.h"

class QuelixSystemDemo : public engine::Component {
    ENGINE_COMPONENT(QuelixSystemDemo, engine::Component)

public:
    struct Services {
        std::function<void()> showInterstitialHouseAd;
        // A one-button message box with its text, caption and the button's action; closing it.
        std::function<void(const std::string& text, const std::string& button, std::function<void()> action)>
            showTip;
        std::function<void()> closeTip;
        // The test banner component: its place and size read (false: not a banner component)
        // and written, and its load and close.
        std::function<bool(engine::Component& banner, sdk::AdBannerPosition& position, QuelixBannerType& size)>
            readBanner;
        std::function<void(engine::Component& banner, sdk::AdBannerPosition position, QuelixBannerType size)>
            writeBanner;
        std::function<void(engine::Component& banner)> loadBanner;
        std::function<void(engine::Component& banner)> closeBanner;
    };
    static Services& services();

    engine::Ref<engine::InputField> startHead;    // the mail link's scheme and header
    engine::Ref<engine::InputField> targetEmail;  // the mail link's address
    engine::Ref<DropDownItem> bundleDrowDown;     // application ids; grows with AddBundle
    engine::Ref<engine::InputField> bundleInput;  // an id for AddBundle
    engine::Ref<DropDownItem> platform;           // QuelixPlatformType names
    engine::Ref<QuelixSystemManagers> manager;    // taken on the first frame
    engine::Ref<DropDownItem> bannerType;         // QuelixBannerType names
    engine::Ref<DropDownItem> bannerPosition;     // the network banner's positions
    engine::Ref<engine::Component> bannerAdItem;  // the test banner (a banner component)
    engine::Ref<engine::Toggle> CullInstallFlagToggle;

    void MoreGamesList_InitWithCheckTimeout();
    void MoreGameList_ShowWithDelay();
    void MoreGameList_ShowAndCheck(bool forceTimeOut);
    void ShowTip(const std::string& info);
    void ChangePlatform(engine::Ref<DropDownItem> dropDown);
    void Init();  // the manager's full initialisation; zone and language stay
    void AddBundle();
    void ChangeBundle(engine::Ref<DropDownItem> dropDown);
    void ChangeBundle(const std::string& bundle);
    void ChangeBannerType(engine::Ref<DropDownItem> dropDown);
    void ChangeBannerPosition(engine::Ref<DropDownItem> dropDown);
    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitialAds();
    void SendEmail();  // through the device's URL gate, which refuses schemes it does not open

protected:
    void Start() override;  // the manager now, the controls one real second later

private:
    void WireControls();
    bool ReadBanner(sdk::AdBannerPosition& position, QuelixBannerType& size) const;
    void ReloadBanner(sdk::AdBannerPosition position, QuelixBannerType size);
};
