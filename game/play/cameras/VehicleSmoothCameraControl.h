#pragma once
// A camera root that sits on the vehicle (the object tagged "Car") for downfreshInterval
// seconds, then upOffset above it for upfreshInterval seconds, and repeats, on scaled time. It
// stands still while the older set's game is halted, won or over.
#include "engine/core/Core.h"

class VehicleSmoothCameraControl : public engine::Component {
    ENGINE_COMPONENT(VehicleSmoothCameraControl, engine::Component)

public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> root;  // its own object
    float upOffset = 0;                     // lift in the up phase
    float upfreshInterval = 0;              // seconds of the up phase
    float downfreshInterval = 0;            // seconds of the down phase
    bool downFollowState = true;            // in the down phase
    float timeLeft = 0;                     // seconds left in the phase

protected:
    void Start() override;
    void Update() override;
};
