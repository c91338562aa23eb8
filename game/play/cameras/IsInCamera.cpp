/*
 * Compares the time stamp of the latest render callback with the one seen at the previous update;
 * a difference means rendering took place.
 */
#include "game/play/cameras/IsInCamera.h"

ENGINE_REGISTER(IsInCamera) {
    t.Field("isRendering", &IsInCamera::isRendering);
    t.Field("lastTime", &IsInCamera::lastTime);
    t.Field("curtTime", &IsInCamera::curtTime);
}

void IsInCamera::OnWillRenderObject() { curtTime = engine::Time::time(); }

void IsInCamera::Update() {
    isRendering = lastTime != curtTime;
    lastTime = curtTime;
}
