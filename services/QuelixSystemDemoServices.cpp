// The promotion demo screen's calls into this layer: the facade, the banner components and the
// message box, which sit above the promotion library.
#include "promotion/ui/QuelixSystemDemo.h"
#include "services/DemoDialogs.h"
#include "services/SDKBannerAdComponent.h"
#include "services/SDKManager.h"

namespace {

// Null when the component is of another type; each banner hook below tests for that before using
// it.
SDKBannerAdComponent* Banner(engine::Component& c) { return dynamic_cast<SDKBannerAdComponent*>(&c); }

// The constant exists for its initializer, which fills in the hooks during static initialization,
// so no setup call is needed.
const bool installed = [] {
    auto& s = QuelixSystemDemo::services();
    s.showInterstitialHouseAd = [] {
        // Without a facade the request is silently skipped.
        if (auto facade = SDKManager::Instance())
            facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd);
    };
    s.showTip = [](const std::string& text, const std::string& button, std::function<void()> action) {
        demo_dialogs::ShowTip(text, button, std::move(action));
    };
    s.closeTip = [] { demo_dialogs::CloseMessageBox(); };
    // On false, position and size keep the caller's values. This is the one banner hook that logs
    // a wrong component; the others ignore it.
    s.readBanner = [](engine::Component& c, sdk::AdBannerPosition& position, QuelixBannerType& size) {
        auto* banner = Banner(c);
        if (!banner) {
            engine::Log::Error("QuelixSystemDemo: bannerAdItem is not a banner component", &c);
            return false;
        }
        position = banner->ShowOption.Position;
        size = banner->ShowOption.Size;
        return true;
    };
    s.writeBanner = [](engine::Component& c, sdk::AdBannerPosition position, QuelixBannerType size) {
        // Replaces the whole option object but requests no load; that is left to the loadBanner
        // hook.
        if (auto* banner = Banner(c)) banner->ShowOption = BannerShowOptions(position, size);
    };
    s.loadBanner = [](engine::Component& c) {
        if (auto* banner = Banner(c)) banner->LoadBannerAd();
    };
    s.closeBanner = [](engine::Component& c) {
        if (auto* banner = Banner(c)) banner->CloseBanner();
    };
    return true;
}();

}  // namespace
