/*
 * Shows and hides the pause menu and keeps GameData::isStop in line with it. Continue and retry
 * are bound once in Start, while the choose-level and back buttons are bound on enable and
 * released on disable. Continue only moves the pause toggle; hiding is left to whatever reacts to
 * that change.
 */
#include "game/older/StopMenu.h"

#include "game/flow/GameData.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(StopMenu) {
    t.Field("continueButton", &StopMenu::continueButton);
    t.Field("chooseButton", &StopMenu::chooseButton);
    t.Field("retryButton", &StopMenu::retryButton);
    t.Field("backButton", &StopMenu::backButton);
    t.Field("stopButton", &StopMenu::stopButton);
    t.Method("Show", &StopMenu::Show);
    t.Method("Hide", &StopMenu::Hide);
    t.Method("Continue", &StopMenu::Continue);
}

using namespace engine;

void StopMenu::Start() {
    Ref<StopMenu> self(this);
    older::Bind(continueButton, [self] {
        if (self) self->Continue();
    });
    older::Bind(retryButton, [] { older::Retry(); });
    // Hides directly rather than through Hide, so GameData::isStop is left as it was.
    transform().SetLocalScale({0, 0, 1});
    gameObject().SetActive(false);
}

void StopMenu::OnEnable() {
    // An id of 0 means unbound; the test keeps a repeated enable from adding a second listener.
    if (choose_ == 0) choose_ = older::Bind(chooseButton, [] { GameData::LoadChooseLevel(); });
    if (back_ == 0) back_ = older::Bind(backButton, [] { GameData::LoadStartSurface(); });
}

void StopMenu::OnDisable() {
    older::Unbind(chooseButton, choose_);
    older::Unbind(backButton, back_);
}

void StopMenu::Show() {
    gameObject().SetActive(true);
    transform().SetLocalScale({1, 1, 1});
    GameData::isStop = true;
}

void StopMenu::Hide() {
    transform().SetLocalScale({0, 0, 1});
    GameData::isStop = false;
    gameObject().SetActive(false);
}

void StopMenu::Continue() {
    // Without a toggle nothing happens and the menu stays open.
    if (stopButton) stopButton->SetIsOn(true);
}
