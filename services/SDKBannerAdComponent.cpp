/*
 * Asks the facade for a banner on behalf of one screen and gives it back when the screen is
 * disabled. LoadBannerAd shows a loaded banner or requests one, then registers the object if the
 * house banner is forced. Update watches the network banner switch and moves to the house banner
 * when it goes off.
 */
#include "services/SDKBannerAdComponent.h"

#include "services/SDKManager.h"

ENGINE_REGISTER(SDKBannerAdComponent) {
    t.Field("destroyToClose", &SDKBannerAdComponent::destroyToClose);
    t.Field("quelixBannerOption", &SDKBannerAdComponent::quelixBannerOption);
    t.Field("ShowOption", &SDKBannerAdComponent::ShowOption);
    t.Method("LoadBannerAd", &SDKBannerAdComponent::LoadBannerAd);
    t.Method("CloseBanner", &SDKBannerAdComponent::CloseBanner);
}

bool SDKBannerAdComponent::hasInitAdmob = false;

namespace {
class SDKBannerAdComponentRunState : public engine::System {
public:
    // A new run clears the flag, so its first banner request takes the load path again.
    SDKBannerAdComponentRunState() { SDKBannerAdComponent::hasInitAdmob = false; }
};
}  // namespace

ENGINE_SYSTEM(SDKBannerAdComponentRunState, 100);

bool SDKBannerAdComponent::isBannerAdReadyFlag() const {
    auto facade = SDKManager::Instance();
    return facade && facade->IsBannerAdReady(ShowOption);
}

void SDKBannerAdComponent::LoadBannerAd() {
    auto facade = SDKManager::Instance();
    if (!facade) {
        engine::Log::Warning("SDKBannerAdComponent: there is no SDKManager, so no banner is asked for", this);
        return;
    }
    // Set before the registration at the end, which ignores a component whose option isn't forced.
    if (quelixBannerOption != QuelixBannerOption::ForceQuelixBanner && !facade->CheckIfEnableCashAd_Banner())
        quelixBannerOption = QuelixBannerOption::ForceQuelixBanner;
    if (hasInitAdmob && isBannerAdReadyFlag()) {
        facade->ShowBannerAd(&ShowOption);
    } else {
        hasInitAdmob = true;
        facade->LoadBannerAd(ShowOption, false);
    }
    facade->AddSpecialQuelixBannerOptionComponent(*this);
}

void SDKBannerAdComponent::CloseBanner() {
    // A facade never asked for has no banner to close; none is made while objects go.
    auto facade = SDKManager::firstInit ? engine::Ref<SDKManager>() : SDKManager::Instance();
    if (!facade) return;
    if (destroyToClose) {
        facade->DestroyBannerAd();
        facade->LoadBannerAd(ShowOption, true);
    } else {
        facade->HideBannerAd();
    }
    // Runs in both branches; the facade compares objects, so a screen that doesn't hold the house
    // banner changes nothing.
    facade->RemoveSpecialQuelixBannerOptionComponent(*this);
}

void SDKBannerAdComponent::Start() { LoadBannerAd(); }

void SDKBannerAdComponent::Update() {
    // The change goes one way: once forced, this class doesn't return to None by itself.
    if (quelixBannerOption == QuelixBannerOption::ForceQuelixBanner) return;
    auto facade = SDKManager::Instance();
    if (!facade || facade->CheckIfEnableCashAd_Banner()) return;
    CloseBanner();
    quelixBannerOption = QuelixBannerOption::ForceQuelixBanner;
    LoadBannerAd();
}

void SDKBannerAdComponent::OnDisable() { CloseBanner(); }
