#pragma once
// Linkage: the ram's base stays on its anchor on the moving jib, every frame.
#include "engine/core/Core.h"

class HydraulicArm_1 : public engine::Component {
    ENGINE_COMPONENT(HydraulicArm_1, engine::Component)

public:
    engine::Ref<engine::Transform> hydraulicArm_1Pos;  // the anchor whose world position it takes

protected:
    void Update() override;
};
