/*
 * Eases a local rotation between two poses, chosen anew each frame by a flag.
 */
#include "game/play/machinery/ButtonDownControl.h"

ENGINE_REGISTER(ButtonDownControl) {
    t.Field("buttonDownFlag", &ButtonDownControl::buttonDownFlag);
    t.Field("btnDownRotation", &ButtonDownControl::btnDownRotation);
    t.Field("btnNormalRotation", &ButtonDownControl::btnNormalRotation);
    t.Field("currentRotation", &ButtonDownControl::currentRotation);
    t.Field("downRotationSpeed", &ButtonDownControl::downRotationSpeed);
    t.Field("UpRotationSpeed", &ButtonDownControl::UpRotationSpeed);
}

void ButtonDownControl::Update() {
    const engine::Vector3 target = buttonDownFlag ? btnDownRotation : btnNormalRotation;
    const float rate = buttonDownFlag ? downRotationSpeed : UpRotationSpeed;
    // The angles are kept here and not read back from the transform, so a flag change midway
    // continues from the pose now shown. MoveTowards stops on the target, and each axis runs
    // straight through its numbers with no wrap at 360.
    currentRotation = engine::Vector3::MoveTowards(currentRotation, target, rate * engine::Time::deltaTime());
    transform().SetLocalRotation(engine::Quaternion::Euler(currentRotation));
}
