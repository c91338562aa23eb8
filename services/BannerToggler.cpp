/*
 * Passes banner locks and unlocks on to SDKManager, with the scene object as the item, when the
 * component is enabled or disabled.
 */
#include "services/BannerToggler.h"

#include "services/SDKManager.h"

ENGINE_REGISTER(BannerToggler) {
    t.Field("autoLockBanner", &BannerToggler::autoLockBanner);
    t.Field("autoUnLockBanner", &BannerToggler::autoUnLockBanner);
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    t.Method("LockBanner", static_cast<void (BannerToggler::*)()>(&BannerToggler::LockBanner));
    t.Method("UnLockBanner", static_cast<void (BannerToggler::*)()>(&BannerToggler::UnLockBanner));
}

void BannerToggler::LockBanner(engine::SceneObject* item) { SDKManager::LockBanner(item); }
void BannerToggler::UnLockBanner(engine::SceneObject* item) { SDKManager::UnLockBanner(item); }

void BannerToggler::OnEnable() {
    if (autoLockBanner) LockBanner();
}

void BannerToggler::OnDisable() {
    if (autoUnLockBanner) UnLockBanner();
}
