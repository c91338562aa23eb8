/*
 * Measures unbroken occupancy from the physics trigger callbacks. Enter records whose body came
 * in, stay adds up time and exit clears it, while the slots poll both fields from their own
 * updates.
 */
#include "game/play/parking/StopCube.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

ENGINE_REGISTER(StopCube) {
    t.Field("time", &StopCube::time);
    t.Field("hitObject", &StopCube::hitObject);
}

namespace {
bool IsCarBox(const engine::Collider& c) { return c.CompareTag("CarBox"); }
}  // namespace

void StopCube::Awake() { transform().SetLocalScale({0.01f, 0.56f, 0.2f}); }

void StopCube::OnTriggerEnter(engine::Collider& other) {
    if (!IsCarBox(other)) return;
    auto body = other.attachedRigidbody();
    // Takes the body's object, not the collider's, because the slots read the yaw from it.
    hitObject = body ? engine::Ref<engine::SceneObject>(&body->gameObject()) : engine::Ref<engine::SceneObject>();
    if (!hitObject) engine::Log::Warning("StopCube: the \"CarBox\" collider has no rigid body to score", this);
}

void StopCube::OnTriggerStay(engine::Collider& other) {
    if (IsCarBox(other)) time += engine::Time::fixedDeltaTime();
}

void StopCube::OnTriggerExit(engine::Collider& other) {
    // hitObject stays set after the exit, so a reader must check `time` before trusting that the
    // body is still inside.
    if (IsCarBox(other)) time = 0;
}
