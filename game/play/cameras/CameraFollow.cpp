/*
 * Late in the frame it limits the camera's x and z to a band around godPoint, takes godPoint's
 * height and aims at the target; nothing moves until both switches and both references are set.
 */
#include "game/play/cameras/CameraFollow.h"

ENGINE_REGISTER(CameraFollow) {
    t.Field("target", &CameraFollow::target);
    t.Field("godPoint", &CameraFollow::godPoint);
    t.Field("changeValue", &CameraFollow::changeValue);
    t.Field("isGod", &CameraFollow::isGod);
    t.Field("hasPoint", &CameraFollow::hasPoint);
    t.Method("SetIn", &CameraFollow::SetIn);
}

using namespace engine;

void CameraFollow::SetIn() { hasPoint = true; }

void CameraFollow::LateUpdate() {
    if (!hasPoint || !isGod || !godPoint || !target) return;
    Vector3 me = transform().position();
    Vector3 god = godPoint->transform().position();
    // Both tests use the position before this step.
    auto keep = [&](float mine, float anchor) {
        // With changeValue 1 and the anchor at 5, 7.5 becomes 6, 3 becomes 4 and 5.4 stays.
        if (mine - anchor > changeValue) return anchor + changeValue;
        if (mine - anchor < -changeValue) return anchor - changeValue;
        return mine;
    };
    transform().SetPosition({keep(me.x, god.x), god.y, keep(me.z, god.z)});
    transform().LookAt(target->transform());
}
