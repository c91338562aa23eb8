#pragma once
// A work position of the street-sweeper levels: the same slot as the parking slot, but when the
// sweeper is lined up in the current one (belongTargetIndex equal to the game's target index)
// it hands over to the sweeper's work run instead of winning. No stars.
#include <vector>

#include "engine/core/Core.h"
#include "game/play/parking/StopCube.h"

class TrueParkingSpace02 : public engine::Component {
    ENGINE_COMPONENT(TrueParkingSpace02, engine::Component)

public:
    engine::Ref<StopCube> cube1, cube2;
    bool isShowCube = false;
    engine::Ref<engine::Transform> mTransform;
    std::vector<engine::Ref<engine::SceneObject>> objs;
    bool isShowWin = false;     // the work position has been handed over
    float workLength = 10;      // units of the work run along the slot's forward axis
    bool isComplete = false;    // served; inert from then on
    int belongTargetIndex = 1;  // the 1-based work target it belongs to

    static constexpr float kFillRate = 0.3f;
    static constexpr float kDrainRate = 1.0f;
    static constexpr float kHideBelow = 0.1f;
    static constexpr float kCatchUp = 0.01f;
    static constexpr float kWorkHeight = -0.1f;  // world y of a work position
    static constexpr float kPanelDelay = 9.0f;

    void ShowP_bg();
    void ShowWin();    // for binding in the scene
    void ShowWin02();  // music off and the cue "win"; no panel

protected:
    void Awake() override;
    void Start() override;  // the boxes, the work height, the heavy truck's scale
    void Update() override;

private:
    void Serve(engine::Transform& car);
};
