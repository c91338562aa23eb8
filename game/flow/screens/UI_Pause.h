#pragma once
// The pause panel of a level: continue, restart, level select and main menu. It holds the time
// scale at 0 while it lives; continue resumes at once, the animated close after its slide.
#include "engine/core/Core.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"

class UI_Pause : public engine::Component {
    ENGINE_COMPONENT(UI_Pause, engine::Component)

public:
    engine::Ref<engine::SceneObject> itemObj;  // the sliding part
    engine::Ref<engine::SceneObject> star;     // a decorative star
    engine::Ref<engine::UICollider> bg;        // touch blocker

    static inline const engine::Vector3 kShownPosition{-4.3f, 0, -0.5f};
    static inline const engine::Vector3 kHiddenPosition{-9.5f, 0, -0.5f};
    static constexpr float kSlideSeconds = 0.5f;

    void Show();          // slides itemObj in
    void Hide();          // slides it out, then HideComplete
    void HideComplete();  // resumes, sets SliderTouchIsActive, removes the panel
    void ShowStar();      // endless pulse and spin of the star

    void PressContinueBtn(engine::Ref<engine::UIItem> item);
    void PressReStartBtn(engine::Ref<engine::UIItem> item);
    void PressSelectLevelBtn(engine::Ref<engine::UIItem> item);
    void PressMainmenuBtn(engine::Ref<engine::UIItem> item);
    void PressMoreGamesBtn();
    void PressFbBtn();
    void PressTtBtn();

protected:
    void Awake() override;  // time held, placed
};
