/*
 * Poses a wheel mesh from its collider's rotation, steer angle and accumulated spin.
 */
#include "game/play/vehicle/wheelbang.h"

ENGINE_REGISTER(wheelbang) {
    t.Field("CorrespondingCollider", &wheelbang::CorrespondingCollider);
    t.Field("rotationValue", &wheelbang::rotationValue);
}

using namespace engine;

void wheelbang::Update() {
    WheelCollider& c = *CorrespondingCollider;
    transform().SetRotation(c.transform().rotation() * Quaternion::Euler(rotationValue, c.steerAngle, 90));
    // One rpm is 360 degrees in 60 seconds, hence 6.
    rotationValue += c.rpm() * 6 * Time::deltaTime();
}
