#pragma once
// Hides both banners while its object (a popup) is up: locks on enable, unlocks on disable,
// each when switched on; buttons and animation events call the two operations too.
#include "engine/core/Core.h"

class BannerToggler : public engine::Component {
    ENGINE_COMPONENT(BannerToggler, engine::Component)

public:
    bool autoLockBanner = false;
    bool autoUnLockBanner = false;

    void LockBanner() { LockBanner(&gameObject()); }
    void UnLockBanner() { UnLockBanner(&gameObject()); }
    static void LockBanner(engine::SceneObject* item);
    static void UnLockBanner(engine::SceneObject* item);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
