#pragma once
// The pause menu of the older set's level: opened at full size (no animation) when the pause
// toggle goes off, which halts the level through GameData::isStop; continue turns the toggle
// back on, whose change hides the menu. Hidden means scale 0 and inactive.
#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"

class StopMenu : public engine::Component {
    ENGINE_COMPONENT(StopMenu, engine::Component)

public:
    engine::Ref<engine::UIItem> continueButton, chooseButton, retryButton, backButton;
    engine::Ref<engine::ToggleButton> stopButton;  // the level driver's pause toggle

    void Show();  // active, full size, the level halted
    void Hide();  // scale 0, the level running, inactive
    void Continue();

protected:
    void Start() override;      // binds continue and retry, then hides itself
    void OnEnable() override;   // back and choose-level bound while enabled
    void OnDisable() override;

private:
    int choose_ = 0, back_ = 0;
};
