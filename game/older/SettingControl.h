#pragma once
// The settings screen of the older set (scene "Setting"): the sound and music switches, each a
// pair of buttons of which only the one matching the switch shows (scale 1, the other 0), and
// volume steps of 0.2 between 0.2 and 1. Every change is stored at once: "SoundValue" and
// "BgmValue" hold the volume + 1 while the switch is on, the volume alone while it is off.
#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"

class SettingControl : public engine::Component {
    ENGINE_COMPONENT(SettingControl, engine::Component)

public:
    static constexpr float kStep = 0.2f;
    static constexpr double kStepUpBelow = 0.801;  // compared in double with the float volume
    static constexpr double kStepDownAbove = 0.4;

    engine::Ref<engine::UIItem> soundOn, soundOff, BgmOn, BgmOff, b_Goback;

    void SetSoundState();
    void SetSoundStateOn();
    void SetSoundStateOff();
    void IncreaseSound();
    void DecreaseSound();
    void SetBGMState();
    void SetBGMStateOn();
    void SetBGMStateOff();
    void IncreaseBGM();
    void DecreaseBGM();

protected:
    void OnEnable() override;  // binds the pairs and the back button
    void OnDisable() override;
    void Start() override;   // shows both pairs; the music volume back to 1
    void Update() override;  // on Android the back key loads "StartSurface"

private:
    void ShowSound();
    void ShowBgm();
    static void SaveSound();
    static void SaveBgm();
    int listeners_[5] = {};
};
