/*
 * Gives several small vehicle components their behaviour. physicStop freezes a body while
 * GameData::isStop is set and gives its motion back afterwards, wheelbang poses its object from a
 * wheel collider, RotateWheel spins by a tween alone, and WheelColliderInfos copies collider
 * values into fields. They share no state with one another.
 */
#include "game/play/vehicle/WheelParts.h"

#include "engine/tween/PropTween.h"
#include "game/flow/GameData.h"

ENGINE_REGISTER(physicStop) {
    t.Field("saveVelocity", &physicStop::saveVelocity);
    t.Field("saveAngleVelocity", &physicStop::saveAngleVelocity);
    t.Field("hasSave", &physicStop::hasSave);
}

ENGINE_REGISTER(wheelbang) {
    t.Field("CorrespondingCollider", &wheelbang::CorrespondingCollider);
    t.Field("rotationValue", &wheelbang::rotationValue);
}

ENGINE_REGISTER(RotateWheel) {}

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

void physicStop::Update() {
    auto rb = GetComponent<Rigidbody>();
    // hasSave makes each branch run once per change of isStop, so the saved velocities are not
    // overwritten while the body is frozen.
    if (GameData::isStop && !hasSave) {
        // Both velocities are read before the body turns kinematic, while they still describe its
        // free motion.
        saveVelocity = rb->velocity();
        saveAngleVelocity = rb->angularVelocity();
        rb->isKinematic = true;
        hasSave = true;
    } else if (!GameData::isStop && hasSave) {
        // The body leaves the kinematic state first, so the restored velocities go to a simulated
        // body.
        rb->isKinematic = false;
        rb->SetVelocity(saveVelocity);
        rb->SetAngularVelocity(saveAngleVelocity);
        hasSave = false;
    }
}

void wheelbang::Update() {
    WheelCollider& c = *CorrespondingCollider;
    // Combines the collider's world rotation with the roll about x, the steering about y and a
    // fixed 90 degrees about z.
    transform().SetRotation(c.transform().rotation() * Quaternion::Euler(rotationValue, c.steerAngle, 90));
    // One rpm is 360 / 60 = 6 degrees per second, so 100 rpm adds 10 degrees in a frame of 1/60 s.
    // The new value shows on the next frame.
    rotationValue += c.rpm() * 6 * Time::deltaTime();
}

void RotateWheel::Start() {
    // Each loop lasts one second, and -1 repeats it without end.
    PropTween::To(transform(), 1.0f,
                  PropParams()
                      .Prop("localEulerAngles", Vector3(180, 0, 0))
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, PropLoopType::Incremental));
}

void WheelColliderInfos::OnReset() { target = GetComponent<WheelCollider>(); }

void WheelColliderInfos::Start() {
    // The object's own collider is only a fallback for an unassigned target.
    if (!target) target = GetComponent<WheelCollider>();
}

void WheelColliderInfos::Update() {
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
