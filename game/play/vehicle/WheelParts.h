#pragma once
// The vehicle's small companions: a body frozen while the older set's game is halted, wheel
// meshes that follow their wheel collider or spin by themselves, and an inspection read-out of
// one wheel collider.
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

// Freezes the rigid body on its object while GameData::isStop holds, and gives its motion back.
class physicStop : public engine::Component {
    ENGINE_COMPONENT(physicStop, engine::Component)
public:
    engine::Vector3 saveVelocity;
    engine::Vector3 saveAngleVelocity;
    bool hasSave = false;

protected:
    void Update() override;
};

// A visible wheel turned with its collider's steer angle and spun by its rpm.
class wheelbang : public engine::Component {
    ENGINE_COMPONENT(wheelbang, engine::Component)
public:
    engine::Ref<engine::WheelCollider> CorrespondingCollider;
    float rotationValue = 0;  // accumulated spin, degrees

protected:
    void Update() override;
};

// A decorative wheel spinning about its local x axis at 180 degrees per second, on scaled time.
class RotateWheel : public engine::Component {
    ENGINE_COMPONENT(RotateWheel, engine::Component)
protected:
    void Start() override;
};

// Copies a wheel collider's state into public fields every frame, for inspection.
class WheelColliderInfos : public engine::Component {
    ENGINE_COMPONENT(WheelColliderInfos, engine::Component)
public:
    engine::Ref<engine::WheelCollider> target;
    bool isGrounded = false;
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
