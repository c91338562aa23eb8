/*
 * Declares a one-way mirror: target is the source, and the other fields are overwritten from it
 * while it is set.
 */
#pragma once
// Copies a wheel collider's state into public fields every frame, for inspection.
#include "engine/core/Core.h"
#include "engine/physics/WheelCollider.h"

class WheelColliderInfos : public engine::Component {
    ENGINE_COMPONENT(WheelColliderInfos, engine::Component)
public:
    engine::Ref<engine::WheelCollider> target;
    bool isGrounded = false;
    // Steering is in degrees, the two torques in N·m and rpm in revolutions per minute.
    float steerAngle = 0, brakeTorque = 0, motorTorque = 0, wheelDampingRate = 0, rpm = 0, mass = 0;
    engine::JointSpring suspensionSpring;
    float suspensionDistance = 0, radius = 0;
    engine::Vector3 center;
    float forceAppPointDistance = 0, sprungMass = 0;

protected:
    void OnReset() override;
    void Start() override;
    void Update() override;
};
