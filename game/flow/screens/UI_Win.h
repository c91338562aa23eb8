#pragma once
// The win panel of a level: stores the level's best stars and unlocks the next level, reveals
// the earned stars one after another (0.3 s each, real time), reports the level to the rate-me
// prompt and, once that is done, shows its button group "winOverButton".
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"

class UI_Win : public engine::Component {
    ENGINE_COMPONENT(UI_Win, engine::Component)

public:
    engine::Ref<engine::UICollider> bg;                   // touch blocker
    std::vector<engine::Ref<engine::SceneObject>> stars;  // the three star pictures, in order

    static inline const std::string buttonGroup = "winOverButton";
    static constexpr float kStarSeconds = 0.3f;

    void ShowFirstStar();
    void ShowSecendStar();
    void ShowThirdStar();
    void ShowRatemeDialog();
    void ShowWinMenuButtons();
    void ShowTween() {}
    void ShowGainStar(int) {}

    void PressNextLevelBtn(engine::Ref<engine::UIItem> item);
    void PressReStartBtn(engine::Ref<engine::UIItem> item);
    void PressSelectLevelBtn(engine::Ref<engine::UIItem> item);
    void PressMainmenuBtn(engine::Ref<engine::UIItem> item);
    void PressMoreGamesBtn();
    void PressFbBtn();
    void PressTtBtn();

protected:
    void Awake() override;  // buttons hidden, time held, placed, interstitial
    void Start() override;  // stars and unlock stored, the reveal begins

private:
    // Reveals star `index` (scale 0 to 1 with "showStar"), then runs next.
    void RevealStar(size_t index, void (UI_Win::*next)());
};
