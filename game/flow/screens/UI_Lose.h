#pragma once
// The lose panel of a level ("UI_Lose"): restart, level select and main menu. It saves nothing.
#include "engine/core/Core.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"

class UI_Lose : public engine::Component {
    ENGINE_COMPONENT(UI_Lose, engine::Component)

public:
    engine::Ref<engine::UICollider> bg;  // touch blocker

    void PressReStartBtn(engine::Ref<engine::UIItem> item);
    void PressSelectLevelBtn(engine::Ref<engine::UIItem> item);
    void PressMainmenuBtn(engine::Ref<engine::UIItem> item);
    void PressMoreGamesBtn();
    void PressFbBtn();
    void PressTtBtn();

protected:
    void Awake() override;  // time held, placed, interstitial
};
