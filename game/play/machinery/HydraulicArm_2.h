#pragma once
// Linkage: a second arm that copies the jib's local Euler angles every frame.
#include "engine/core/Core.h"

class HydraulicArm_2 : public engine::Component {
    ENGINE_COMPONENT(HydraulicArm_2, engine::Component)

public:
    engine::Ref<engine::Transform> craneJib;  // the jib it copies

protected:
    void Update() override;
};
