#pragma once
// The cover of the main screen set (scene "Conver"): start, help, settings, more-games and social
// buttons. It makes sure the progress key "level" exists and plays the menu music. A navigation
// press disables its button and switches on the screen-wide blocker, so no second tap reacts.
#include "engine/core/Core.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"

class UI_Conver : public engine::Component {
    ENGINE_COMPONENT(UI_Conver, engine::Component)

public:
    engine::Ref<engine::SceneObject> uiSet;  // the settings panel; closed at a horizontal scale of 0
    engine::Ref<engine::UICollider> bg;      // touch blocker: off while the cover is usable
    bool isShowSet = false;                  // the settings panel is open

    static constexpr float kSetTweenSeconds = 0.3f;

    void PressStartBtn(engine::Ref<engine::UIItem> item);  // to "LevelSelect"
    void PressHelpBtn(engine::Ref<engine::UIItem> item);   // to "Help"
    void PressSetBtn();                                    // opens or closes the settings panel
    void ShowSet();
    void PressMoreGamesBtn();
    void PressFbBtn();
    void PressTtBtn();

protected:
    void Awake() override;  // time scale 1, blocker off
    void Start() override;  // "level" = 1 when missing, menu music, settings panel closed
};

// A later cover layout whose buttons do nothing.
class UI_Conver_new01 : public engine::Component {
    ENGINE_COMPONENT(UI_Conver_new01, engine::Component)

public:
    void PressStartBtn() {}
    void PressSoundBtn() {}
    void PressMusicBtn() {}
};
