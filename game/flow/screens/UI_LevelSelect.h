#pragma once
// The level select screen of the main screen set (scene "LevelSelect"): time scale 1, the menu
// music, and the back, help and social buttons. UI_LevelSelect_new01 adds the help button and a
// touch blocker that is switched on when the player leaves.
#include "engine/core/Core.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"

class UI_LevelSelect : public engine::Component {
    ENGINE_COMPONENT(UI_LevelSelect, engine::Component)

public:
    void PressBackBtn(engine::Ref<engine::UIItem> item);  // to "Conver"
    void PressFbBtn();
    void PressTtBtn();
    void PressMoreGamesBtn();

protected:
    void Awake() override;  // time scale 1
    void Start() override;  // menu music
};

class UI_LevelSelect_new01 : public engine::Component {
    ENGINE_COMPONENT(UI_LevelSelect_new01, engine::Component)

public:
    engine::Ref<engine::UICollider> bg;  // off while the screen is in use

    void PressBackBtn(engine::Ref<engine::UIItem> item);  // to "Conver"
    void PressHelpBtn(engine::Ref<engine::UIItem> item);  // to "Help"
    void PressFbBtn();
    void PressTtBtn();
    void PressMoreGamesBtn();

protected:
    void Start() override;  // time scale 1, blocker off, menu music
};
