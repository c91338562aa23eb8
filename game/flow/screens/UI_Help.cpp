/*
 * Shows the help page with the menu music and sends the player back to the cover through
 * MyGameManager. The blocker is off from Start until CloseBtn has asked for the scene change.
 */
#include "game/flow/screens/UI_Help.h"

#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"

ENGINE_REGISTER(UI_Help) {
    t.Field("bg", &UI_Help::bg);
    t.Method("CloseBtn", &UI_Help::CloseBtn);
    t.Method("PressMoreGamesBtn", &UI_Help::PressMoreGamesBtn);
    t.Method("PressFbBtn", &UI_Help::PressFbBtn);
    t.Method("PressTtBtn", &UI_Help::PressTtBtn);
}

void UI_Help::Start() {
    if (bg) bg->SetEnabled(false);
    MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::MainmenuBgm);
}

void UI_Help::CloseBtn(engine::Ref<engine::UIItem> item) {
    // Disabling the sender stops a repeated tap on it; the blocker below covers the other buttons.
    if (item) item->SetEnabled(false);
    MyGameManager::GetInstance()->GotoConverScene();
    if (bg) bg->SetEnabled(true);
}

void UI_Help::PressMoreGamesBtn() { MyGameManager::GetInstance()->PressMoreGamesBtn(); }
void UI_Help::PressFbBtn() { MyGameManager::GetInstance()->PressFbBtn(); }
void UI_Help::PressTtBtn() { MyGameManager::GetInstance()->PressTtBtn(); }
