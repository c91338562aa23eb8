#pragma once
// Linkage: the jib's telescopic ram. The rod and the cylinder (hydraulicArm_1) aim at each other,
// then the rod takes its anchor's world position, every frame.
#include "engine/core/Core.h"

class TelescopicShaft_1 : public engine::Component {
    ENGINE_COMPONENT(TelescopicShaft_1, engine::Component)

public:
    engine::Ref<engine::Transform> hydraulicArm_1;        // the other half of the ram
    engine::Ref<engine::Transform> telescopicShaft_1Pos;  // this half's anchor

protected:
    void Update() override;
};
