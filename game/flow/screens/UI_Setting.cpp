/*
 * Links two toggles to the sound and music flags in MyGameManager. Awake copies the flags to the
 * toggles, and the press handlers copy a toggle's state back. The first direction has to stay
 * silent, or opening the panel would act like a press.
 */
#include "game/flow/screens/UI_Setting.h"

#include "engine/core/Text.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"

ENGINE_REGISTER(UI_Setting) {
    t.Field("soundBtn", &UI_Setting::soundBtn);
    t.Field("musicBtn", &UI_Setting::musicBtn);
    t.Method("PressSoundBtn", &UI_Setting::PressSoundBtn);
    t.Method("PressMusicBtn", &UI_Setting::PressMusicBtn);
}

namespace {

// Shows a state without running the handlers bound in the scene: showing is not pressing.
void Show(const engine::Ref<engine::ToggleButton>& toggle, bool on) {
    if (!toggle) return;
    // The scene's handlers are set aside while the state changes and then put back. The explicit
    // clear matters because a moved-from container is not guaranteed to be empty.
    auto bound = std::move(toggle->onToggle.persistent);
    toggle->onToggle.persistent.clear();
    toggle->SetIsOn(on);
    toggle->onToggle.persistent = std::move(bound);
}

}  // namespace

void UI_Setting::Awake() {
    auto gm = MyGameManager::GetInstance();
    Show(soundBtn, gm->IsSoundOn);
    Show(musicBtn, gm->IsBgmOn);
}

void UI_Setting::PressSoundBtn(engine::Ref<engine::ToggleButton> toggle) {
    if (!toggle) return;
    // The state is read from the toggle instead of inverting the flag, so the two cannot drift
    // apart.
    const bool on = toggle->IsOn();
    engine::Log::Info(engine::text::Bool(on), this);
    MyGameManager::GetInstance()->IsSoundOn = on;
}

void UI_Setting::PressMusicBtn(engine::Ref<engine::ToggleButton> toggle) {
    if (!toggle) return;
    const bool on = toggle->IsOn();
    engine::Log::Info(engine::text::Bool(on), this);
    MyGameManager::GetInstance()->IsBgmOn = on;
    if (on)
        MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::MainmenuBgm);
    else
        MySoundManager::GetInstance().StopBgm();
}
