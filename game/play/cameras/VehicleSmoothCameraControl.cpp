/*
 * Places the camera root at the vehicle each frame, alternating between two heights. Start
 * overwrites target and root whatever the scene put there; Update counts timeLeft down and flips
 * the phase once it drops below zero.
 */
#include "game/play/cameras/VehicleSmoothCameraControl.h"

#include "game/flow/GameData.h"

ENGINE_REGISTER(VehicleSmoothCameraControl) {
    t.Field("target", &VehicleSmoothCameraControl::target);
    t.Field("root", &VehicleSmoothCameraControl::root);
    t.Field("upOffset", &VehicleSmoothCameraControl::upOffset);
    t.Field("upfreshInterval", &VehicleSmoothCameraControl::upfreshInterval);
    t.Field("downfreshInterval", &VehicleSmoothCameraControl::downfreshInterval);
    t.Field("downFollowState", &VehicleSmoothCameraControl::downFollowState);
    t.Field("timeLeft", &VehicleSmoothCameraControl::timeLeft);
}

using namespace engine;

void VehicleSmoothCameraControl::Start() {
    root = Ref<SceneObject>(&gameObject());
    target = SceneObject::FindWithTag("Car");
    downFollowState = true;
    timeLeft = downfreshInterval;
}

void VehicleSmoothCameraControl::Update() {
    // Returning before the countdown freezes the phase too, so it resumes with the time it had
    // left.
    if (GameData::isStop || GameData::isWin || GameData::isGameOver || !target) return;
    timeLeft -= Time::deltaTime();
    if (timeLeft < 0) {
        downFollowState = !downFollowState;
        // The new phase starts at its full length; the overshoot is not carried over.
        timeLeft = downFollowState ? downfreshInterval : upfreshInterval;
    }
    Vector3 p = target->transform().position();
    if (!downFollowState) p += Vector3::up() * upOffset;
    root->transform().SetPosition(p);
}
