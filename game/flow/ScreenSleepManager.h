#pragma once
// Keeps the screen awake while the game has focus and hands the sleep time-out back to the system
// when the game pauses, loses focus or quits. One kept instance; a later copy destroys itself.
// The time-out reads -1 for never-sleep and -2 for the system setting.
#include "engine/core/Core.h"

class ScreenSleepManager : public engine::Component {
    ENGINE_COMPONENT(ScreenSleepManager, engine::Component)

public:
    bool disableScreenSleepWhenFocuson = true;
    bool enableScreenSlepWhenQuit = true;
    static engine::Ref<ScreenSleepManager> instance;

    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    void SetScreenNeverSleep();
    void SetScreenSleepWithSystemSetting();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnReset() override;  // authoring: the object takes the class name
};
