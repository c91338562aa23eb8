/*
 * Moves the object along fixed world axes late in the frame, whichever way it faces: Vertical
 * drives x, Horizontal z and Fire1 height, each scaled by the frame time.
 */
#include "game/play/cameras/MoveCamera.h"

#include "engine/input/Input.h"

ENGINE_REGISTER(MoveCamera) {
    t.Field("speed", &MoveCamera::speed);
    t.Field("ZoomSpeed", &MoveCamera::ZoomSpeed);
}

using namespace engine;

void MoveCamera::LateUpdate() {
    float dt = Time::deltaTime();
    Transform& t = transform();
    t.SetPosition(t.position() + Vector3::left() * (Input::GetAxis("Vertical") * speed * dt));
    t.SetPosition(t.position() + Vector3::forward() * (Input::GetAxis("Horizontal") * speed * dt));
    t.SetPosition(t.position() + Vector3::up() * (Input::GetAxis("Fire1") * ZoomSpeed * dt));
}
