/*
 * Registers the wheel's settings for reflection, joins and leaves the physics world as the
 * component is enabled and disabled, and answers pose and ground queries. It simulates nothing:
 * StepWheels passes each step's result to SetState, and the queries read that copy until the next
 * step replaces it.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_RECORD(JointSpring) {
    t.Field("spring", &JointSpring::spring);
    t.Field("damper", &JointSpring::damper);
    t.Field("targetPosition", &JointSpring::targetPosition);
}

ENGINE_REGISTER_RECORD(WheelFrictionCurve) {
    t.Field("extremumSlip", &WheelFrictionCurve::extremumSlip);
    t.Field("extremumValue", &WheelFrictionCurve::extremumValue);
    t.Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    t.Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    t.Field("stiffness", &WheelFrictionCurve::stiffness);
}

ENGINE_REGISTER(WheelCollider) {
    t.Field("mass", &WheelCollider::mass);
    t.Field("radius", &WheelCollider::radius);
    t.Field("wheelDampingRate", &WheelCollider::wheelDampingRate);
    t.Field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    t.Field("center", &WheelCollider::center);
    t.Field("suspensionSpring", &WheelCollider::suspensionSpring);
    t.Field("forwardFriction", &WheelCollider::forwardFriction);
    t.Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    t.Field("motorTorque", &WheelCollider::motorTorque);
    t.Field("brakeTorque", &WheelCollider::brakeTorque);
    t.Field("steerAngle", &WheelCollider::steerAngle);
}

WheelCollider::~WheelCollider() {
    if (auto* s = PhysicsSystem::Find()) s->Forget(*this);
}
void WheelCollider::OnEnable() {
    if (auto* s = PhysicsSystem::Find()) s->Add(*this);
}
void WheelCollider::OnDisable() {
    if (auto* s = PhysicsSystem::Find()) s->Remove(*this);
    // A wheel out of the world gets no more SetState calls, so its last contact would otherwise be
    // reported for as long as it stays disabled.
    grounded_ = false;
}

Ref<Rigidbody> WheelCollider::attachedRigidbody() const {
    return Ref<Rigidbody>(Rigidbody::Above(transform()));
}

void WheelCollider::SetState(const State& s) {
    grounded_ = s.grounded;
    rpm_ = s.rpm;
    sprungMass_ = s.sprungMass;
    extension_ = s.extension;
    spin_ = s.spinDegrees;
    hit_ = s.hit;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    // With suspensionDistance 0.3, radius 0.4 and ground hit at 0.5, the step stores extension 0.1
    // and the wheel sits 0.1 below center; in the air it hangs the full 0.3.
    float ext = grounded_ && extension_ >= 0 ? extension_ : suspensionDistance;
    position = t.TransformPoint(center) - t.up() * ext;
    // Applied right to left: spin about the axle, then steer, then the object's rotation. Steering
    // before spinning would make the axle wobble as the wheel rolls.
    rotation = t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(spin_, Vector3::right());
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // In the air the caller's hit is left untouched.
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

}  // namespace engine
