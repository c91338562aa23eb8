/*
 * Connects the controls of a demo panel to the manager, a test banner and the more-games list.
 * Start fetches the manager, and WireControls runs a second later to show current values and
 * listen for changes. A platform or bundle choice is written to the manager, which is then
 * initialised again; a banner choice goes through ReadBanner and ReloadBanner. Banner,
 * interstitial and tip calls use callbacks held in services(), which may be unset and are tested
 * before use.
 */
#include "promotion/ui/QuelixSystemDemo.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/tween/TypedTween.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "sdk/device/Device.h"

ENGINE_REGISTER(QuelixSystemDemo) {
    using Self = QuelixSystemDemo;
    t.Field("startHead", &Self::startHead);
    t.Field("targetEmail", &Self::targetEmail);
    t.Field("bundleDrowDown", &Self::bundleDrowDown);
    t.Field("bundleInput", &Self::bundleInput);
    t.Field("platform", &Self::platform);
    t.Field("bannerType", &Self::bannerType);
    t.Field("bannerPosition", &Self::bannerPosition);
    t.Field("bannerAdItem", &Self::bannerAdItem);
    t.Field("CullInstallFlagToggle", &Self::CullInstallFlagToggle);
    t.Method("MoreGamesList_InitWithCheckTimeout", &Self::MoreGamesList_InitWithCheckTimeout);
    t.Method("MoreGameList_ShowWithDelay", &Self::MoreGameList_ShowWithDelay);
    t.Method("MoreGameList_ShowAndCheck", &Self::MoreGameList_ShowAndCheck);
    t.Method("ShowTip", &Self::ShowTip);
    t.Method("ChangePlatform", &Self::ChangePlatform);
    t.Method("Init", &Self::Init);
    t.Method("AddBundle", &Self::AddBundle);
    // One registered name serves two overloads: a string is taken as the bundle itself, anything
    // else is converted to a drop-down item.
    t.Method("ChangeBundle", [](Self& d, const engine::Value& arg) {
        if (std::holds_alternative<std::string>(arg))
            d.ChangeBundle(std::get<std::string>(arg));
        else
            d.ChangeBundle(engine::ArgFromValue<engine::Ref<DropDownItem>>(arg));
    });
    t.Method("ChangeBannerType", &Self::ChangeBannerType);
    t.Method("ChangeBannerPosition", &Self::ChangeBannerPosition);
    t.Method("ShowBannerAd", &Self::ShowBannerAd);
    t.Method("HideBannerAd", &Self::HideBannerAd);
    t.Method("ShowInterstitialAds", &Self::ShowInterstitialAds);
    t.Method("SendEmail", &Self::SendEmail);
}

namespace {
}  // namespace

QuelixSystemDemo::Services& QuelixSystemDemo::services() {
    // A local static is built on first use, so callbacks can be filled in without depending on
    // start-up order. The reference leads to one set shared by all instances.
    static Services s;
    return s;
}

// ---- first frame ---------------------------------------------------------------------------------
void QuelixSystemDemo::Start() {
    manager = QuelixSystemManagers::Instance();
    engine::Ref<QuelixSystemDemo> self(this);
    engine::tw::DelayedCall(
        1,
        [self] {
            // The component may be destroyed during the wait, so the Ref is tested before use.
            if (self) self->WireControls();
        },
        true);
}

// Call it once: another call would add second listeners, and one platform choice would then
// initialise the manager twice. Each control gets its starting value before its listener, so a
// change event raised during set-up does not reach the handlers here.
void QuelixSystemDemo::WireControls() {
    engine::Ref<QuelixSystemDemo> self(this);
    if (platform) {
        platform->Init(manager ? manager->platform() : QuelixPlatformType::Unknown);
        platform->ValueChangeEvent.AddListener([self](engine::Ref<DropDownItem> dd) {
            if (self) self->ChangePlatform(dd);
        });
    }
    if (bundleDrowDown) {
        bundleDrowDown->Init(bundleDrowDown->itemList, manager ? manager->bundle() : std::string());
        bundleDrowDown->ValueChangeEvent.AddListener([self](engine::Ref<DropDownItem> dd) {
            if (self) self->ChangeBundle(dd);
        });
    }
    // These are the starting choices if there is no banner item or no read callback, as ReadBanner
    // then leaves both values alone.
    sdk::AdBannerPosition position = sdk::AdBannerPosition::TOP;
    QuelixBannerType size = QuelixBannerType::SmartBanner;
    ReadBanner(position, size);
    if (bannerType) {
        bannerType->Init(size);
        bannerType->ValueChangeEvent.AddListener([self](engine::Ref<DropDownItem> dd) {
            if (self) self->ChangeBannerType(dd);
        });
    }
    if (bannerPosition) {
        bannerPosition->Init(position);
        bannerPosition->ValueChangeEvent.AddListener([self](engine::Ref<DropDownItem> dd) {
            if (self) self->ChangeBannerPosition(dd);
        });
    }
    if (CullInstallFlagToggle) {
        CullInstallFlagToggle->SetIsOn(manager && manager->cullInstalledGames());
        // The listener holds the manager, not the panel, so the toggle does not depend on this
        // component once wired.
        engine::Ref<QuelixSystemManagers> target = manager;
        CullInstallFlagToggle->onValueChanged.AddListener([target](bool on) {
            if (target) target->SetCullInstallFlag(on);
        });
    }
}

// ---- the manager ---------------------------------------------------------------------------------
void QuelixSystemDemo::Init() {
    // The manager is fetched only in Start, so a call before then ends here as well.
    if (!manager) {
        engine::Log::Error("QuelixSystemDemo: no QuelixSystemManagers to initialise", this);
        return;
    }
    manager->Init(true);
}

void QuelixSystemDemo::ChangePlatform(engine::Ref<DropDownItem> dropDown) {
    if (!dropDown || !manager) return;
    QuelixPlatformType value = manager->platform();
    // An invalid choice leaves the list empty; the list logs it and nothing is re-initialised.
    if (!dropDown->TryGetEnumValue(value)) return;
    // Stored first, so that the initialisation that follows can see the new platform.
    manager->_platform = value;
    Init();
}

void QuelixSystemDemo::ChangeBundle(engine::Ref<DropDownItem> dropDown) {
    if (dropDown) ChangeBundle(dropDown->Value());
}

void QuelixSystemDemo::ChangeBundle(const std::string& bundle) {
    if (!manager) return;
    manager->_bundle = bundle;
    Init();
}

void QuelixSystemDemo::AddBundle() {
    if (!bundleInput || !bundleDrowDown) return;
    const std::string id = bundleInput->text();
    if (id.empty()) {
        engine::Log::Error("AddBundle: the application id is empty", this);
        return;
    }
    std::vector<std::string> items = bundleDrowDown->itemList;
    // An id already listed is not added twice. The current value is passed back to Init, so adding
    // C to A and B while B is chosen gives A, B, C and still asks for B.
    if (std::find(items.begin(), items.end(), id) == items.end()) items.push_back(id);
    bundleDrowDown->Init(items, bundleDrowDown->Value());
}

// ---- the test banner -------------------------------------------------------------------------------
bool QuelixSystemDemo::ReadBanner(sdk::AdBannerPosition& position, QuelixBannerType& size) const {
    auto& s = services();
    // The tests run left to right, so the callback is reached only if both it and the item exist.
    return bannerAdItem && s.readBanner && s.readBanner(*bannerAdItem, position, size);
}

void QuelixSystemDemo::ReloadBanner(sdk::AdBannerPosition position, QuelixBannerType size) {
    auto& s = services();
    if (!bannerAdItem || !s.writeBanner) return;
    // The settings are written first so that the load below can pick them up, and the old banner
    // is closed before the new one loads. Without a write callback the method has already
    // returned, leaving a banner on screen as it was.
    s.writeBanner(*bannerAdItem, position, size);
    if (s.closeBanner) s.closeBanner(*bannerAdItem);
    if (s.loadBanner) s.loadBanner(*bannerAdItem);
}

void QuelixSystemDemo::ChangeBannerType(engine::Ref<DropDownItem> dropDown) {
    sdk::AdBannerPosition position{};
    QuelixBannerType size{};
    if (!dropDown || !ReadBanner(position, size)) return;
    // Only size is replaced; position keeps the value just read, so a new type does not move the
    // banner. A choice that does not convert ends here without a reload.
    if (!dropDown->TryGetEnumValue(size)) return;
    ReloadBanner(position, size);
}

void QuelixSystemDemo::ChangeBannerPosition(engine::Ref<DropDownItem> dropDown) {
    sdk::AdBannerPosition position{};
    QuelixBannerType size{};
    if (!dropDown || !ReadBanner(position, size)) return;
    // The mirror case: size is carried over from the read and only position changes.
    if (!dropDown->TryGetEnumValue(position)) return;
    ReloadBanner(position, size);
}

void QuelixSystemDemo::ShowBannerAd() {
    // Loads without writing any settings, so showing again after HideBannerAd needs no new choice.
    if (bannerAdItem && services().loadBanner) services().loadBanner(*bannerAdItem);
}

void QuelixSystemDemo::HideBannerAd() {
    if (bannerAdItem && services().closeBanner) services().closeBanner(*bannerAdItem);
}

void QuelixSystemDemo::ShowInterstitialAds() {
    if (services().showInterstitialHouseAd)
        services().showInterstitialHouseAd();
    else
        engine::Log::Error("QuelixSystemDemo: no services layer to show an interstitial", this);
}

// ---- the more-games list -----------------------------------------------------------------------------
void QuelixSystemDemo::MoreGamesList_InitWithCheckTimeout() {
    auto list = QuelixMoreGamesList::Instance();
    if (!list) {
        engine::Log::Error("Null Quelix MoreGames List", this);
        return;
    }
    // Logged at error level on the normal path, as in MoreGameList_ShowAndCheck, so this entry is
    // no sign of failure.
    engine::Log::Error("MoreGamesList_InitWithCheckTimeout", this);
    list->InitWithCheckTimeout(list->defaultMaxTimeout);
}

void QuelixSystemDemo::MoreGameList_ShowWithDelay() {
    // Nothing waits between the two calls: the show request follows as soon as the first returns,
    // and its outcome arrives through the callbacks. Without a list, each of the two logs an
    // error.
    MoreGamesList_InitWithCheckTimeout();
    MoreGameList_ShowAndCheck(false);
}

void QuelixSystemDemo::MoreGameList_ShowAndCheck(bool forceTimeOut) {
    auto list = QuelixMoreGamesList::Instance();
    if (!list) {
        engine::Log::Error("Null Quelix MoreGames List", this);
        return;
    }
    engine::Log::Error("MoreGameList_ShowAndCheck,  forceTimeOut" + engine::text::Bool(forceTimeOut), this);
    // Built here and copied into both callbacks, which may run after this method has returned. The
    // tip thus tells whether the request it answers was forced.
    const std::string header = "Show MoreGameList With forceTimeOut:" + engine::text::Bool(forceTimeOut);
    engine::Ref<QuelixSystemDemo> self(this);
    list->ShowAndCheck(
        [self, header] {
            if (self) self->ShowTip(header + " Success");
        },
        [self, header] {
            if (self) self->ShowTip(header + " Fail");
        },
        forceTimeOut, false, false);
}

// ---- tips and mail ------------------------------------------------------------------------------------
void QuelixSystemDemo::ShowTip(const std::string& info) {
    auto& s = services();
    // With no message box the text goes to the log, so the result of a show request is still
    // recorded.
    if (!s.showTip) {
        engine::Log::Error("QuelixSystemDemo: no message box for the tip \"" + info + "\"", this);
        return;
    }
    s.showTip(info, "OK", [] {
        // Looked up when the box calls back, so a closeTip set after the tip opened is still used.
        if (services().closeTip) services().closeTip();
    });
}

void QuelixSystemDemo::SendEmail() {
    // The two texts are joined as they stand and a missing field counts as empty, so startHead has
    // to carry the URL scheme, such as mailto:.
    const std::string link =
        (startHead ? startHead->text() : std::string()) + (targetEmail ? targetEmail->text() : std::string());
    engine::Log::Info("SendEmail:" + link + " --> Time " + engine::text::Float(engine::Time::time()), this);
    sdk::Device::OpenURL(link);
}
