#pragma once
// A visible wheel turned with its collider's steer angle and spun by its rpm.
#include "engine/core/Core.h"
#include "engine/physics/WheelCollider.h"

class wheelbang : public engine::Component {
    ENGINE_COMPONENT(wheelbang, engine::Component)
public:
    engine::Ref<engine::WheelCollider> CorrespondingCollider;
    float rotationValue = 0;  // accumulated spin, degrees

protected:
    void Update() override;
};
