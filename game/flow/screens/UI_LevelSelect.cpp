/*
 * Drives two variants of the level select screen that share the helpers for menu music and normal
 * time scale. Neither class handles the level buttons themselves; they cover leaving the screen
 * and the shared promotion buttons. Scene changes and promotion presses are passed to
 * MyGameManager, so no navigation state is kept here.
 */
#include "game/flow/screens/UI_LevelSelect.h"

#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/timescale/TimeManager.h"

ENGINE_REGISTER(UI_LevelSelect) {
    t.Method("PressBackBtn", &UI_LevelSelect::PressBackBtn);
    t.Method("PressFbBtn", &UI_LevelSelect::PressFbBtn);
    t.Method("PressTtBtn", &UI_LevelSelect::PressTtBtn);
    t.Method("PressMoreGamesBtn", &UI_LevelSelect::PressMoreGamesBtn);
}

ENGINE_REGISTER(UI_LevelSelect_new01) {
    t.Field("bg", &UI_LevelSelect_new01::bg);
    t.Method("PressBackBtn", &UI_LevelSelect_new01::PressBackBtn);
    t.Method("PressHelpBtn", &UI_LevelSelect_new01::PressHelpBtn);
    t.Method("PressFbBtn", &UI_LevelSelect_new01::PressFbBtn);
    t.Method("PressTtBtn", &UI_LevelSelect_new01::PressTtBtn);
    t.Method("PressMoreGamesBtn", &UI_LevelSelect_new01::PressMoreGamesBtn);
}

namespace {
void MenuMusic() { MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::MainmenuBgm); }
// Writes the scale only when it differs from 1: an arrival at 0 is set back to 1, while an arrival
// at 1 causes no call.
void RunAtScaleOne() {
    if (TimeManager::scale() != 1) TimeManager::SetScale(1);
}
}  // namespace

void UI_LevelSelect::Awake() { RunAtScaleOne(); }
void UI_LevelSelect::Start() { MenuMusic(); }

// This variant has no blocker, so only the pressed button is disabled and the others still react
// until the scene changes.
void UI_LevelSelect::PressBackBtn(engine::Ref<engine::UIItem> item) {
    if (item) item->SetEnabled(false);
    MyGameManager::GetInstance()->GotoConverScene();
}
void UI_LevelSelect::PressFbBtn() { MyGameManager::GetInstance()->PressFbBtn(); }
void UI_LevelSelect::PressTtBtn() { MyGameManager::GetInstance()->PressTtBtn(); }
void UI_LevelSelect::PressMoreGamesBtn() { MyGameManager::GetInstance()->PressMoreGamesBtn(); }

// All setup happens here, as this variant has no Awake; code that needs time scale 1 earlier
// cannot rely on it.
void UI_LevelSelect_new01::Start() {
    RunAtScaleOne();
    if (bg) bg->SetEnabled(false);
    MenuMusic();
}

// The blocker goes up after the scene request, and an unset bg is skipped without stopping the
// navigation.
void UI_LevelSelect_new01::PressBackBtn(engine::Ref<engine::UIItem> item) {
    if (item) item->SetEnabled(false);
    MyGameManager::GetInstance()->GotoConverScene();
    if (bg) bg->SetEnabled(true);
}

void UI_LevelSelect_new01::PressHelpBtn(engine::Ref<engine::UIItem> item) {
    if (item) item->SetEnabled(false);
    MyGameManager::GetInstance()->GotoHelpScene();
    if (bg) bg->SetEnabled(true);
}
void UI_LevelSelect_new01::PressFbBtn() { MyGameManager::GetInstance()->PressFbBtn(); }
void UI_LevelSelect_new01::PressTtBtn() { MyGameManager::GetInstance()->PressTtBtn(); }
void UI_LevelSelect_new01::PressMoreGamesBtn() { MyGameManager::GetInstance()->PressMoreGamesBtn(); }
