/*
 * Switches the device's sleep time-out as the application gains or loses attention. Start keeps
 * the first instance across scene changes and applies never-sleep; the pause, focus and quit
 * callbacks then go through the two setters. Each setter has its own flag, and one whose flag is
 * off leaves the last time-out in force.
 */
#include "game/flow/ScreenSleepManager.h"

#include "engine/core/Text.h"

ENGINE_REGISTER(ScreenSleepManager) {
    t.Field("disableScreenSleepWhenFocuson", &ScreenSleepManager::disableScreenSleepWhenFocuson);
    t.Field("enableScreenSlepWhenQuit", &ScreenSleepManager::enableScreenSlepWhenQuit);
    t.Method("SetScreenNeverSleep", &ScreenSleepManager::SetScreenNeverSleep);
    t.Method("SetScreenSleepWithSystemSetting", &ScreenSleepManager::SetScreenSleepWithSystemSetting);
}

engine::Ref<ScreenSleepManager> ScreenSleepManager::instance;

namespace {
std::string TimeOut() { return std::to_string(engine::App::sleepTimeout()); }
}  // namespace

void ScreenSleepManager::OnReset() { gameObject().name = "ScreenSleepManager"; }

void ScreenSleepManager::Start() {
    // A copy that arrives with a later scene removes its whole object and returns before it can
    // replace the instance or set the time-out.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<ScreenSleepManager>(this);
    engine::Scenes::DontDestroyOnLoad(gameObject());
    SetScreenNeverSleep();
}

void ScreenSleepManager::SetScreenNeverSleep() {
    if (disableScreenSleepWhenFocuson) engine::App::SetSleepTimeout(kNeverSleep);
}

void ScreenSleepManager::SetScreenSleepWithSystemSetting() {
    if (enableScreenSlepWhenQuit) engine::App::SetSleepTimeout(kSystemSetting);
}

void ScreenSleepManager::OnApplicationPause(bool paused) {
    if (paused)
        SetScreenSleepWithSystemSetting();
    else
        SetScreenNeverSleep();
    // The time-out is read back after the setter ran, so the line shows the value now in force,
    // including when a flag blocked the change.
    engine::Log::Info(
        std::string("OnApplicationPause : ") + engine::text::Bool(paused) + " Sleep Time Out " + TimeOut(), this);
}

void ScreenSleepManager::OnApplicationFocus(bool focused) {
    if (focused)
        SetScreenNeverSleep();
    else
        SetScreenSleepWithSystemSetting();
    engine::Log::Info(
        std::string("OnApplicationFocus : ") + engine::text::Bool(focused) + " Sleep Time Out " + TimeOut(), this);
}

void ScreenSleepManager::OnApplicationQuit() {
    SetScreenSleepWithSystemSetting();
    engine::Log::Info("OnApplicationQuit :  Sleep Time Out " + TimeOut(), this);
}
