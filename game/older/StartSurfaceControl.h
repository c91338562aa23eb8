#pragma once
// The start screen of the older set (scene "StartSurface"). On its first frame it restores the
// sound and music switches from the store (the volumes restart at 1), and its side buttons fly
// in. Its buttons lead to the level choice, the settings, the help pages, the more-games log
// line or out of the application; the start button carries the start sound.
#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"

class StartSurfaceControl : public engine::Component {
    ENGINE_COMPONENT(StartSurfaceControl, engine::Component)

public:
    static constexpr float kStartSoundWait = 1.5f;  // s from the start sound to "ChooseLevel"
    static constexpr float kFlyInSeconds = 1;
    static constexpr float kSwitchOnAbove = 1.001f;  // stored volume + 1 while a switch is on

    engine::Ref<engine::UIItem> b_StartGame, b_MoreGame, b_Setting, b_Help, b_Quit;
    engine::Ref<engine::SceneObject> loadingPlayerPrefs;  // the loading overlay template

    // The switches from "SoundValue" and "BgmValue" (absent reads as 2: on), the volumes at 1.
    static void RestorePrefs();

    void StartGame();  // music stopped and the start sound, 1.5 s, then "ChooseLevel"; silent: next frame
    void Setting();
    void OnHelp();
    void Quit();

protected:
    void OnEnable() override;  // binds the buttons (each enable binds again)
    void Start() override;
    void Update() override;  // on Android the back key quits

private:
    engine::Task WaitAndLoadChooseLevel(bool afterSound);
    void FlyIn(const engine::Ref<engine::UIItem>& button, engine::Vector3 from);
};
