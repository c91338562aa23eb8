/*
 * Derives an orthographic camera's view size and position from a target resolution and publishes
 * that resolution in a static field.
 */
#include "game/play/cameras/OrthoCameraSetter.h"

ENGINE_REGISTER(OrthoCameraSetter) {
    t.Field("camera", &OrthoCameraSetter::camera);
    t.Field("targetWidth", &OrthoCameraSetter::targetWidth);
    t.Field("targetHeight", &OrthoCameraSetter::targetHeight);
}

using namespace engine;

Vector2 OrthoCameraSetter::screenSize;

void OrthoCameraSetter::Start() {
    if (!camera) camera = GetComponent<Camera>();
    screenSize = Vector2(static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    camera->orthographic = true;
    camera->farClipPlane = 10000;
    // At 1024 by 768 the half-height is 384 and the camera stands at y 384, which puts the view's
    // bottom edge at y 0.
    camera->orthographicSize = static_cast<float>(targetHeight / 2);
    transform().SetPosition({static_cast<float>(targetWidth / 2), static_cast<float>(targetHeight / 2), -1500});
}
