#pragma once
// The parking slot: two trigger boxes, one at each end. While the vehicle's body box is in both
// and the slot centre is within 0.8 units sideways, the parking bar on the in-level screen fills
// towards a value set by the heading error, which also sets the level's stars. Once the bar has
// caught up with the heading under 20 degrees, the level is won and the win panel opens.
// Hidden (zero scale) and inactive until the guide arrow reveals it.
#include <vector>

#include "engine/core/Core.h"
#include "game/play/parking/StopCube.h"

class TrueParkingSpace : public engine::Component {
    ENGINE_COMPONENT(TrueParkingSpace, engine::Component)

public:
    engine::Ref<StopCube> cube1, cube2;       // front and rear boxes
    bool isShowCube = false;                  // keep the boxes' renderers on
    engine::Ref<engine::SceneObject> winObj;  // win panel template
    engine::Ref<engine::Transform> mTransform;
    std::vector<engine::Ref<engine::SceneObject>> objs;  // markings; the first two shrink at the win
    bool isActive = false;                               // the slot is the level's target
    bool isShowWin = false;                              // the win is scheduled

    static constexpr float kFillRate = 0.6f;   // per second towards the target while aligned
    static constexpr float kDrainRate = 1.0f;  // per second towards 0 otherwise
    static constexpr float kHideBelow = 0.1f;  // the bar hides below this fill
    static constexpr float kCatchUp = 0.01f;   // fill this close to the target counts as caught up
    static constexpr float kWinDelay = 0.6f;
    static constexpr float kPanelDelay = 1.0f;

    void ShowP_bg();   // hint panel by distance
    void ShowWin();    // the win step
    void ShowWin02();  // music off, the win panel, the cue

protected:
    void Awake() override;   // caches the transform, hides itself (zero scale)
    void Start() override;   // hides and places the boxes
    void Update() override;  // the bar, the stars and the win schedule
};
