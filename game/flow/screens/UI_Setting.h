#pragma once
// The settings panel of the cover: the sound and music switches of MyGameManager. The switches
// live in memory only, so every process starts with both on.
#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"

class UI_Setting : public engine::Component {
    ENGINE_COMPONENT(UI_Setting, engine::Component)

public:
    engine::Ref<engine::ToggleButton> soundBtn;
    engine::Ref<engine::ToggleButton> musicBtn;

    void PressSoundBtn(engine::Ref<engine::ToggleButton> toggle);  // later cues follow the switch
    void PressMusicBtn(engine::Ref<engine::ToggleButton> toggle);  // the menu music starts or stops at once

protected:
    void Awake() override;  // the toggles show the switches
};
