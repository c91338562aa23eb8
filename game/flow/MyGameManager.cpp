/*
 * Keeps the state of the level in play and moves between scenes. One instance is created on demand
 * and survives scene loads, so its flags and the chosen destination carry over from scene to
 * scene. ResetGameData clears the level state, LoseLevel ends a level once, and the Goto methods
 * load a scene either directly or by way of "Loading".
 */
#include "game/flow/MyGameManager.h"

#include "game/flow/MySoundManager.h"
#include "services/FaceBookButton.h"
#include "services/MoreGameButton.h"
#include "services/TwitterButton.h"

// Members are reached from outside by these strings, so a string must stay the same even if its
// member is renamed. ResetGameData and ReSetGameData differ only in the case of one letter and do
// different amounts of work.
ENGINE_REGISTER(MyGameManager) {
    t.Field("SliderTouchIsActive", &MyGameManager::SliderTouchIsActive);
    t.Field("IsBgmOn", &MyGameManager::IsBgmOn);
    t.Field("IsSoundOn", &MyGameManager::IsSoundOn);
    t.Field("IsComputeTime", &MyGameManager::IsComputeTime);
    t.Field("isWin", &MyGameManager::isWin);
    t.Field("isLose", &MyGameManager::isLose);
    t.Field("isPause", &MyGameManager::isPause);
    t.Field("isCanControll", &MyGameManager::isCanControll);
    t.Field("curLevelGainStarNum", &MyGameManager::curLevelGainStarNum);
    t.Field("curLevel", &MyGameManager::curLevel);
    t.Field("touchMove", &MyGameManager::touchMove);
    t.Field("residueGameTime", &MyGameManager::residueGameTime);
    t.Field("allGameTime", &MyGameManager::allGameTime);
    t.Field("fiveCars", &MyGameManager::fiveCars);
    t.Field("curFiveCarIndex", &MyGameManager::curFiveCarIndex);
    t.Field("curLevelTotalNum", &MyGameManager::curLevelTotalNum);
    t.Field("targetIndex", &MyGameManager::targetIndex);
    t.Field("targetCount", &MyGameManager::targetCount);
    t.Field("collectRubbishes", &MyGameManager::collectRubbishes);
    t.Field("arrowTargets", &MyGameManager::arrowTargets);
    t.Field("loadingSceneName", &MyGameManager::loadingSceneName);
    t.Method("ResetGameData", &MyGameManager::ResetGameData);
    t.Method("ReSetGameData", &MyGameManager::ReSetGameData);
    t.Method("LoseLevel", &MyGameManager::LoseLevel);
    t.Method("GotoHelpScene", &MyGameManager::GotoHelpScene);
    t.Method("GotoLevelSelectScene", &MyGameManager::GotoLevelSelectScene);
    t.Method("GotoConverScene", &MyGameManager::GotoConverScene);
    t.Method("GotoGameScene", &MyGameManager::GotoGameScene);
    t.Method("GotoLoadingScene", &MyGameManager::GotoLoadingScene);
    t.Method("GotoLoadingConver", &MyGameManager::GotoLoadingConver);
    t.Method("GotoLoadingLevelSelect", &MyGameManager::GotoLoadingLevelSelect);
    t.Method("PressMoreGamesBtn", &MyGameManager::PressMoreGamesBtn);
    t.Method("PressFbBtn", &MyGameManager::PressFbBtn);
    t.Method("PressTtBtn", &MyGameManager::PressTtBtn);
}

engine::Ref<MyGameManager> MyGameManager::single;

// Creates the manager on the first call during play. Outside play it creates nothing and may
// return an empty reference, which callers there must check for.
engine::Ref<MyGameManager> MyGameManager::GetInstance() {
    if (!single && engine::App::isPlaying()) {
        auto obj = engine::SceneObject::Create("MyGameManager");
        single = obj->AddComponent<MyGameManager>();
        // Needed because the Goto methods replace the scene; otherwise loadingSceneName and the
        // level flags would go with the old one.
        engine::Scenes::DontDestroyOnLoad(*obj);
    }
    return single;
}

// Depends on running in the editor, not on the kind of machine.
bool MyGameManager::isPC() const { return engine::App::isEditor(); }

// Clears the outcome, pause, stars, targets and collected items, and turns input and the clock
// back on. The level number, both time fields, the car fields and the sound switches keep their
// values, so they must be set elsewhere when the level changes.
void MyGameManager::ResetGameData() {
    isPause = false;
    isWin = false;
    isLose = false;
    SliderTouchIsActive = true;
    curLevelGainStarNum = 0;
    touchMove = false;
    IsComputeTime = true;
    collectRubbishes.clear();
    isCanControll = true;
    targetIndex = 1;
    targetCount = 1;
    arrowTargets.clear();
}

// Only turns the slider and the clock back on. isWin, isLose and isPause stay, so after a loss
// LoseLevel still returns at once.
void MyGameManager::ReSetGameData() {
    SliderTouchIsActive = true;
    IsComputeTime = true;
}

void MyGameManager::LoseLevel() {
    if (isLose || isWin) return;  // a level ends once
    MySoundManager::GetInstance().PlaySound("lose");
    MySoundManager::GetInstance().StopBgm();
    // Set before the panel is looked up, so the level counts as lost even when the template is
    // missing, and a second call cannot replay the sound or open another panel.
    isLose = true;
    // Stays off until one of the two reset methods turns it on again.
    SliderTouchIsActive = false;
    auto panel = engine::Templates::Load("UI_Lose");
    if (!panel) {
        engine::Log::Error("LoseLevel: the template \"UI_Lose\" is missing; the level stays lost without a panel",
                           this);
        return;
    }
    engine::Instantiate(panel);
}

void MyGameManager::GotoHelpScene() { engine::Scenes::LoadScene("Help"); }
void MyGameManager::GotoLevelSelectScene() { engine::Scenes::LoadScene("LevelSelect"); }
void MyGameManager::GotoConverScene() { engine::Scenes::LoadScene("Conver"); }
void MyGameManager::GotoGameScene() { engine::Scenes::LoadScene("City"); }

// The destination is stored before the load is requested, so it is in place by the time anything
// in "Loading" runs. The next two methods keep the same order.
void MyGameManager::GotoLoadingScene() {
    loadingSceneName = "City";
    engine::Scenes::LoadScene("Loading");
}
void MyGameManager::GotoLoadingConver() {
    loadingSceneName = "Conver";
    engine::Scenes::LoadScene("Loading");
}
void MyGameManager::GotoLoadingLevelSelect() {
    loadingSceneName = "LevelSelect";
    engine::Scenes::LoadScene("Loading");
}

// Like the two handlers below, this logs the press with the manager as context and then calls a
// static service function; no game state changes.
void MyGameManager::PressMoreGamesBtn() {
    engine::Log::Info("PressMoreGamesBtn", this);
    MoreGameButton::OpenMoreGames(false, MoreGameDialogType::SplashMoreGameList, "");
}

void MyGameManager::PressFbBtn() {
    engine::Log::Info("PressFbBtn", this);
    FaceBookButton::OpenFacebook();
}

void MyGameManager::PressTtBtn() {
    engine::Log::Info("PressTtBtn", this);
    TwitterButton::OpenTwitter();
}
