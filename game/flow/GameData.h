#pragma once
// The state record of the older screen set, with its scene loading. Process-wide static state
// (a run of the game starts from the initial values below); the component type itself has no
// behaviour. While the main screen set is played nothing writes it.
#include <string>

#include "engine/core/Core.h"

class GameData : public engine::Component {
    ENGINE_COMPONENT(GameData, engine::Component)

public:
    static bool isOnSound;         // sound effects on
    static bool isOnBgm;           // music on
    static float soundValue;       // effect volume 0.2..1 in steps of 0.2
    static float bgmValue;         // music volume 0.2..1 in steps of 0.2
    static bool isPC;              // steer from the keyboard's horizontal axis
    static bool isStop;            // the level is halted (paused, won or lost)
    static float gameTime;         // remaining seconds of the level
    static bool isGameOver;        // lost: the countdown has run out
    static bool isWin;             // won by the parking objective
    static int winGold;            // remaining seconds needed for grade 3
    static int winGilver;          // ... grade 2
    static int winCopper;          // ... grade 1
    static int currentLevel;       // 1-based
    static int totalLevel;         // last level of the set
    static bool isDebugVersioin;   // build switch: grades under "DebugLevel", every level open
    static bool isEnglisgVersion;  // set by the start screen; nothing reads it
    static engine::Ref<engine::SceneObject> loadingPlayerPrefs;  // the loading overlay template

    static void Reset();              // clears isGameOver, isStop and isWin
    static void SetSound(bool isOn);  // isOnSound, and the 2D kit's click volume: 1 on, 0 off
    // Waits waitTime seconds of scaled time, then loads "LoadLevelScene". Run it on the caller's
    // object: it ends unfinished when that object goes first.
    static engine::Task WaitAndLoadLevel(float waitTime);
    static engine::Ref<engine::SceneObject> InstantiateLoading();
    static void MoreGames();  // only the log line "MoreGame"
    static void LoadChooseLevel();
    static void LoadStartSurface();

    // Puts every field back to its value at program start (a new run of the game).
    static void RestoreInitialValues();
};
