/*
 * Opens the lose panel over a level and passes its navigation buttons to the level_panel helpers,
 * handing each the pressed item, the blocker and this component. Awake does all the setup, and no
 * result or progress is written. The promotion buttons go to MyGameManager instead.
 */
#include "game/flow/screens/UI_Lose.h"

#include "game/flow/screens/LevelPanel.h"
#include "game/flow/MyGameManager.h"
#include "promotion/core/InterstitialAdPosition.h"
#include "services/SDKManager.h"

ENGINE_REGISTER(UI_Lose) {
    t.Field("bg", &UI_Lose::bg);
    t.Method("PressReStartBtn", &UI_Lose::PressReStartBtn);
    t.Method("PressSelectLevelBtn", &UI_Lose::PressSelectLevelBtn);
    t.Method("PressMainmenuBtn", &UI_Lose::PressMainmenuBtn);
    t.Method("PressMoreGamesBtn", &UI_Lose::PressMoreGamesBtn);
    t.Method("PressFbBtn", &UI_Lose::PressFbBtn);
    t.Method("PressTtBtn", &UI_Lose::PressTtBtn);
}

void UI_Lose::Awake() {
    // The panel is opened before the interstitial is requested, so its setup does not wait for the
    // ad call.
    level_panel::Open(*this);
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::GamePlay, false);
}

// bg may be unset in the scene; it is passed on unchecked, as in the two handlers below.
void UI_Lose::PressReStartBtn(engine::Ref<engine::UIItem> item) { level_panel::Restart(item, bg, this); }

void UI_Lose::PressSelectLevelBtn(engine::Ref<engine::UIItem> item) { level_panel::SelectLevel(item, bg, this); }

void UI_Lose::PressMainmenuBtn(engine::Ref<engine::UIItem> item) { level_panel::MainMenu(item, bg, this); }

void UI_Lose::PressMoreGamesBtn() { MyGameManager::GetInstance()->PressMoreGamesBtn(); }
void UI_Lose::PressFbBtn() { MyGameManager::GetInstance()->PressFbBtn(); }
void UI_Lose::PressTtBtn() { MyGameManager::GetInstance()->PressTtBtn(); }
