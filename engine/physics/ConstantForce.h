#pragma once
// Pushes the Rigidbody on the same object with fixed forces in every physics step.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/core/Serde.h"

namespace engine {

class ConstantForce : public Component {
    ENGINE_COMPONENT(ConstantForce, Component)

public:
    Vector3 force;           // N, world space
    Vector3 relativeForce;   // N, the body's local space
    Vector3 torque;          // N·m, world space
    Vector3 relativeTorque;  // N·m, local space

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    ~ConstantForce() override;
};

}  // namespace engine
