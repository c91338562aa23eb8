/*
 * Drives a kinematic body to a pose derived from another transform: its position plus an offset
 * turned by its yaw. Awake prepares the body, Start looks for a target if none is set and jumps to
 * the pose, and the physics steps then move the body there. Without a target the wanted pose is
 * the object's own, so the jump changes nothing.
 */
#include "game/play/cameras/CameraRigCollider.h"

#include "engine/physics/Rigidbody.h"
#include "game/play/cameras/SmoothFollow.h"

ENGINE_REGISTER(CameraRigCollider) {
    t.Field("target", &CameraRigCollider::target);
    t.Field("offset", &CameraRigCollider::offset);
}

namespace {
engine::Quaternion Heading(const engine::Transform& t) { return engine::Quaternion::Euler(0, t.eulerAngles().y, 0); }
}  // namespace

engine::Vector3 CameraRigCollider::WantedPosition() const {
    if (!target) return transform().position();
    // The offset turns with yaw alone, so pitching the camera leaves the box at the same height
    // and distance from it.
    return target->position() + Heading(*target) * offset;
}

engine::Quaternion CameraRigCollider::WantedRotation() const {
    return target ? Heading(*target) : transform().rotation();
}

void CameraRigCollider::Awake() {
    // The traffic code knows the rig's collider by this name.
    gameObject().name = "CameraCtrl";
    engine::Ref<engine::Rigidbody> body = GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject().AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
}

void CameraRigCollider::Start() {
    if (!target)
        if (auto follow = engine::FindObjectOfType<SmoothFollow>()) target = engine::Ref<engine::Transform>(&follow->transform());
    if (!target) engine::Log::Warning("CameraRigCollider: no chase camera to follow", this);
    transform().SetPositionAndRotation(WantedPosition(), WantedRotation());
}

void CameraRigCollider::FixedUpdate() {
    if (!target) return;
    engine::Ref<engine::Rigidbody> body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->MovePosition(WantedPosition());
    body->MoveRotation(WantedRotation());
}
