/*
 * Records a won level and then plays a chain of steps: first star, second star, third star,
 * rate-me prompt, menu buttons. Each step starts the next, either directly or from a completion
 * callback, so a step that fails to pass control on would leave the buttons hidden. The star count
 * in MyGameManager decides which stars are shown, and Start must settle it before the chain
 * begins. Tweens use real time because the open panel holds the level's clock.
 */
#include "game/flow/screens/UI_Win.h"

#include "engine/audio/Audio.h"
#include "engine/store/Prefs.h"
#include "engine/tween/PropTween.h"
#include "game/flow/screens/LevelPanel.h"
#include "game/flow/MyGameManager.h"
#include "promotion/core/InterstitialAdPosition.h"
#include "services/RatemeLevelHandler.h"
#include "services/SDKManager.h"
#include "ui/UITween.h"

ENGINE_REGISTER(UI_Win) {
    t.Field("bg", &UI_Win::bg);
    t.Field("stars", &UI_Win::stars);
    t.Method("ShowFirstStar", &UI_Win::ShowFirstStar);
    t.Method("ShowSecendStar", &UI_Win::ShowSecendStar);
    t.Method("ShowThirdStar", &UI_Win::ShowThirdStar);
    t.Method("ShowRatemeDialog", &UI_Win::ShowRatemeDialog);
    t.Method("ShowWinMenuButtons", &UI_Win::ShowWinMenuButtons);
    t.Method("ShowTween", &UI_Win::ShowTween);
    t.Method("ShowGainStar", &UI_Win::ShowGainStar);
    t.Method("PressNextLevelBtn", &UI_Win::PressNextLevelBtn);
    t.Method("PressReStartBtn", &UI_Win::PressReStartBtn);
    t.Method("PressSelectLevelBtn", &UI_Win::PressSelectLevelBtn);
    t.Method("PressMainmenuBtn", &UI_Win::PressMainmenuBtn);
    t.Method("PressMoreGamesBtn", &UI_Win::PressMoreGamesBtn);
    t.Method("PressFbBtn", &UI_Win::PressFbBtn);
    t.Method("PressTtBtn", &UI_Win::PressTtBtn);
}

void UI_Win::Awake() {
    UITween::SetTweenHide(buttonGroup);
    // The panel's own buttons are still being created while this runs, so the scene-wide group
    // search cannot see them yet; they are hidden here directly.
    for (auto& tween : GetComponentsInChildren<UITween>(true))
        if (tween && tween->tweenName == buttonGroup) tween->SetHide();
    level_panel::Open(*this);
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::GamePlay, false);
}

void UI_Win::Start() {
    auto gm = MyGameManager::GetInstance();
    const std::string starKey = MyGameManager::levelGainStarStr + std::to_string(gm->curLevel);
    // A level without a stored result counts as 0 stars, so any positive result is saved.
    const int stored = engine::Prefs::GetInt(starKey, 0);
    // Has to come before both the save and the reveal, as each reads this number.
    if (gm->curLevel == 2) gm->curLevelGainStarNum = 3;  // level 2 always counts as three stars
    // Keeps the best result: with 2 stored, earning 3 writes 3; with 3 stored, earning 1 writes
    // nothing.
    if (stored < gm->curLevelGainStarNum) engine::Prefs::SetInt(starKey, gm->curLevelGainStarNum);
    ShowFirstStar();
    const int unlocked = engine::Prefs::GetInt(MyGameManager::levelStr, 0);
    // Winning level 5 with 5 unlocked stores 6, while replaying level 3 with 6 unlocked changes
    // nothing. The value rises by one at most per win.
    if (gm->curLevel >= unlocked) engine::Prefs::SetInt(MyGameManager::levelStr, unlocked + 1);
}

void UI_Win::RevealStar(size_t index, void (UI_Win::*next)()) {
    // A missing picture is logged and skipped, but the chain goes on at once so the player still
    // gets the buttons. Index 1 is logged as star 2.
    if (index >= stars.size() || !stars[index]) {
        engine::Log::Warning("UI_Win: star " + std::to_string(index + 1) + " is not set", this);
        (this->*next)();
        return;
    }
    // The panel may be gone when the tween ends, so the callback tests this reference before
    // calling the next step.
    engine::Ref<UI_Win> self(this);
    engine::PropTween::To(stars[index]->transform(), kStarSeconds,
                          engine::PropParams()
                              .Prop("localScale", engine::Vector3::one())
                              .SetUpdate(engine::PropUpdate::TimeScaleIndependentUpdate)
                              .OnComplete([self, next] {
                                  if (self) (self.get()->*next)();
                              }));
    // The reveal sounds whatever the sound switch says.
    engine::Audio::PlaySound("showStar");
}

// All stars shrink to zero first, so those not earned stay invisible. The first star is revealed
// without checking the count, which matters only from the second on.
void UI_Win::ShowFirstStar() {
    for (auto& s : stars)
        if (s) s->transform().SetLocalScale(engine::Vector3::zero());
    RevealStar(0, &UI_Win::ShowSecendStar);
}

void UI_Win::ShowSecendStar() {
    // With 1 star this step moves straight on, and the third check (1 < 3) then leads to the
    // prompt. With 2, the second star grows before that same check.
    if (MyGameManager::GetInstance()->curLevelGainStarNum < 2)
        ShowThirdStar();
    else
        RevealStar(1, &UI_Win::ShowThirdStar);
}

void UI_Win::ShowThirdStar() {
    if (MyGameManager::GetInstance()->curLevelGainStarNum < 3)
        ShowRatemeDialog();
    else
        RevealStar(2, &UI_Win::ShowRatemeDialog);
}

void UI_Win::ShowRatemeDialog() {
    auto rateme = RatemeLevelHandler::GetInstance();
    // The button group has been hidden since Awake, so this path must show it too when there is no
    // handler to call back.
    if (!rateme) {
        engine::Log::Warning("UI_Win: no rate-me handler; showing the buttons", this);
        ShowWinMenuButtons();
        return;
    }
    engine::Ref<UI_Win> self(this);
    // The buttons appear only when the handler runs this callback, not when CompleteLevel returns.
    rateme->CompleteLevel(std::to_string(MyGameManager::GetInstance()->curLevel), [self] {
        if (self) self->ShowWinMenuButtons();
    });
}

void UI_Win::ShowWinMenuButtons() { UITween::ShowTween(buttonGroup); }

// Unlike the handlers below, this one calls the steps itself: react to the press, request the next
// level, then block further touches.
void UI_Win::PressNextLevelBtn(engine::Ref<engine::UIItem> item) {
    level_panel::Pressed(item, "PressNextLevelBtn", this);
    level_panel::ChangeNextLevel(this);
    level_panel::Block(bg);
}

void UI_Win::PressReStartBtn(engine::Ref<engine::UIItem> item) { level_panel::Restart(item, bg, this); }

void UI_Win::PressSelectLevelBtn(engine::Ref<engine::UIItem> item) { level_panel::SelectLevel(item, bg, this); }

void UI_Win::PressMainmenuBtn(engine::Ref<engine::UIItem> item) { level_panel::MainMenu(item, bg, this); }

void UI_Win::PressMoreGamesBtn() { MyGameManager::GetInstance()->PressMoreGamesBtn(); }
void UI_Win::PressFbBtn() { MyGameManager::GetInstance()->PressFbBtn(); }
void UI_Win::PressTtBtn() { MyGameManager::GetInstance()->PressTtBtn(); }
