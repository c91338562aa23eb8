/*
 * Prepares the cover in two steps and then waits for button presses. Awake and Start set up the
 * clock, blocker, saved progress, music and settings panel. The navigation handlers hand the scene
 * change to MyGameManager and then raise the blocker. The settings button flips isShowSet, and
 * ShowSet turns that flag into a tween, so the flag alone decides which way the panel moves.
 */
#include "game/flow/screens/UI_Conver.h"

#include "engine/store/Prefs.h"
#include "engine/tween/PropTween.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/timescale/TimeManager.h"

ENGINE_REGISTER(UI_Conver) {
    t.Field("uiSet", &UI_Conver::uiSet);
    t.Field("bg", &UI_Conver::bg);
    t.Field("isShowSet", &UI_Conver::isShowSet);
    t.Method("PressStartBtn", &UI_Conver::PressStartBtn);
    t.Method("PressHelpBtn", &UI_Conver::PressHelpBtn);
    t.Method("PressSetBtn", &UI_Conver::PressSetBtn);
    t.Method("ShowSet", &UI_Conver::ShowSet);
    t.Method("PressMoreGamesBtn", &UI_Conver::PressMoreGamesBtn);
    t.Method("PressFbBtn", &UI_Conver::PressFbBtn);
    t.Method("PressTtBtn", &UI_Conver::PressTtBtn);
}

ENGINE_REGISTER(UI_Conver_new01) {
    t.Method("PressStartBtn", &UI_Conver_new01::PressStartBtn);
    t.Method("PressSoundBtn", &UI_Conver_new01::PressSoundBtn);
    t.Method("PressMusicBtn", &UI_Conver_new01::PressMusicBtn);
}

void UI_Conver::Awake() {
    if (TimeManager::scale() != 1) TimeManager::SetScale(1);
    if (bg) bg->SetEnabled(false);
}

void UI_Conver::Start() {
    // Written only when the key is absent, so a returning player keeps the progress already
    // stored.
    if (!engine::Prefs::HasKey(MyGameManager::levelStr)) engine::Prefs::SetInt(MyGameManager::levelStr, 1);
    MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::MainmenuBgm);
    // Only x is 0, so ShowSet changes just the width: the panel unfolds sideways at full height.
    if (uiSet) uiSet->transform().SetLocalScale({0, 1, 1});
}

void UI_Conver::PressStartBtn(engine::Ref<engine::UIItem> item) {
    if (item) item->SetEnabled(false);
    MyGameManager::GetInstance()->GotoLevelSelectScene();
    if (bg) bg->SetEnabled(true);
}

void UI_Conver::PressHelpBtn(engine::Ref<engine::UIItem> item) {
    if (item) item->SetEnabled(false);
    MyGameManager::GetInstance()->GotoHelpScene();
    if (bg) bg->SetEnabled(true);
}

void UI_Conver::PressSetBtn() {
    isShowSet = !isShowSet;
    ShowSet();
}

void UI_Conver::ShowSet() {
    if (!uiSet) {
        engine::Log::Warning("UI_Conver: no settings panel (uiSet) to show", this);
        return;
    }
    engine::Transform& panel = uiSet->transform();
    // A second press within the 0.3 s would leave two tweens pulling localScale towards different
    // widths, so the earlier one is ended first.
    engine::PropTween::Kill(panel);
    // The flag has already been flipped: the first press makes it true and the target width 1, the
    // next makes it false and the width 0.
    const engine::Vector3 target = isShowSet ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 1, 1);
    engine::PropTween::To(panel, kSetTweenSeconds, "localScale", target);
}

void UI_Conver::PressMoreGamesBtn() { MyGameManager::GetInstance()->PressMoreGamesBtn(); }
void UI_Conver::PressFbBtn() { MyGameManager::GetInstance()->PressFbBtn(); }
void UI_Conver::PressTtBtn() { MyGameManager::GetInstance()->PressTtBtn(); }
