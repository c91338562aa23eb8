#pragma once
// On a HUD item (a slider's thumb or bar): while a finger holds it, the chase camera's touch
// orbit ignores the finger (MyGameManager::SliderTouchIsActive off until release).
#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"

class UIItemTool01 : public engine::Component {
    ENGINE_COMPONENT(UIItemTool01, engine::Component)

public:
    engine::Ref<engine::UIItem> uiItem;  // the item on this object

protected:
    void Awake() override;      // takes the item
    void OnEnable() override;   // listens to its press-down and release
    void OnDisable() override;  // stops listening
private:
    int down_ = 0, release_ = 0;
};
