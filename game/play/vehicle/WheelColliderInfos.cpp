/*
 * Mirrors a wheel collider's settings and live readings into registered fields so they can be
 * watched. The target comes from the same object on reset, or at Start if none is assigned. Update
 * copies one way only, so an edit to a mirrored field is overwritten on the next frame and never
 * reaches the collider.
 */
#include "game/play/vehicle/WheelColliderInfos.h"

ENGINE_REGISTER(WheelColliderInfos) {
    t.Field("target", &WheelColliderInfos::target);
    t.Field("isGrounded", &WheelColliderInfos::isGrounded);
    t.Field("steerAngle", &WheelColliderInfos::steerAngle);
    t.Field("brakeTorque", &WheelColliderInfos::brakeTorque);
    t.Field("motorTorque", &WheelColliderInfos::motorTorque);
    t.Field("wheelDampingRate", &WheelColliderInfos::wheelDampingRate);
    t.Field("rpm", &WheelColliderInfos::rpm);
    t.Field("mass", &WheelColliderInfos::mass);
    t.Field("suspensionSpring", &WheelColliderInfos::suspensionSpring);
    t.Field("suspensionDistance", &WheelColliderInfos::suspensionDistance);
    t.Field("radius", &WheelColliderInfos::radius);
    t.Field("center", &WheelColliderInfos::center);
    t.Field("forceAppPointDistance", &WheelColliderInfos::forceAppPointDistance);
    t.Field("sprungMass", &WheelColliderInfos::sprungMass);
}

using namespace engine;

// Replaces a target that is already set, unlike Start, which keeps it.
void WheelColliderInfos::OnReset() { target = GetComponent<WheelCollider>(); }

void WheelColliderInfos::Start() {
    if (!target) target = GetComponent<WheelCollider>();
}

void WheelColliderInfos::Update() {
    // Without a target the fields keep their last values.
    if (!target) return;
    const WheelCollider& w = *target;
    isGrounded = w.isGrounded();
    steerAngle = w.steerAngle;
    brakeTorque = w.brakeTorque;
    motorTorque = w.motorTorque;
    wheelDampingRate = w.wheelDampingRate;
    rpm = w.rpm();
    mass = w.mass;
    suspensionSpring = w.suspensionSpring;
    suspensionDistance = w.suspensionDistance;
    radius = w.radius;
    center = w.center;
    forceAppPointDistance = w.forceAppPointDistance;
    sprungMass = w.sprungMass();
}
