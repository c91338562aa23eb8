#pragma once
// The game state of the main screen set, kept for the whole process on an object of its own, the
// scene changes of that set, the menu buttons every screen shares, and the level-lost sequence
// that every lose trigger runs. Screens and level objects read and write the fields directly.
// Nothing here is persisted; the progress keys are only named here.
#include <string>
#include <vector>

#include "engine/core/Core.h"

class MyGameManager : public engine::Component {
    ENGINE_COMPONENT(MyGameManager, engine::Component)

public:
    static engine::Ref<MyGameManager> single;

    bool SliderTouchIsActive = true;                                     // the touch-drag camera orbit may act
    bool IsBgmOn = true;                                                 // music switch
    bool IsSoundOn = true;                                               // sound-cue switch
    bool IsComputeTime = true;                                           // the level countdown runs
    static inline const std::string levelStr = "level";                  // highest unlocked level
    static inline const std::string levelGainStarStr = "levelGainStar";  // + level: best stars
    bool isWin = false;
    bool isLose = false;                                     // set only by LoseLevel
    bool isPause = false;                                    // nothing sets it to true
    bool isCanControll = true;                               // the player's driving input is accepted
    int curLevelGainStarNum = 0;                             // stars earned in this level, 0..3
    int curLevel = 1;                                        // level being played, from 1
    bool touchMove = false;                                  // a finger is down on the in-level drag area
    int residueGameTime = 0;                                 // remaining countdown seconds
    int allGameTime = 0;                                     // the level's full countdown, seconds
    std::vector<engine::Ref<engine::SceneObject>> fiveCars;  // vehicle pictures of the level select
    int curFiveCarIndex = 0;                                 // 1-based index into fiveCars
    int curLevelTotalNum = 0;                                // rubbish pieces the level needs
    int targetIndex = 1;                                     // the sweeper's current work target, 1-based
    int targetCount = 1;
    std::vector<engine::Ref<engine::SceneObject>> collectRubbishes;
    std::vector<engine::Ref<engine::Transform>> arrowTargets;  // the guide arrow's dust targets
    std::string loadingSceneName;                              // what the loading screen loads next

    // Creates the object "MyGameManager" on first use and keeps it; empty in edit mode.
    static engine::Ref<MyGameManager> GetInstance();
    bool isPC() const;  // runs inside the editor: keyboard and mouse input

    void ResetGameData();  // prepares a new level; leaves curLevel and loadingSceneName alone
    void ReSetGameData();  // SliderTouchIsActive and IsComputeTime only
    void LoseLevel();      // once per level: cue, music stop, flags, the "UI_Lose" panel

    void GotoHelpScene();
    void GotoLevelSelectScene();
    void GotoConverScene();
    void GotoGameScene();
    void GotoLoadingScene();        // through "Loading" to "City"
    void GotoLoadingConver();       // through "Loading" to "Conver"
    void GotoLoadingLevelSelect();  // through "Loading" to "LevelSelect"

    void PressMoreGamesBtn();
    void PressFbBtn();
    void PressTtBtn();
};
