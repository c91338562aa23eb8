/*
 * Three small components that write their settings to a camera in Start. The cull table is filled
 * from the far clip plane by DefaultData or FreashData, and handed over only in Start. The
 * orthographic setter derives view size and camera position from a target resolution and publishes
 * that resolution in a static field.
 */
#include "game/play/cameras/CameraSettings.h"

ENGINE_REGISTER(CameraConfig) {}

ENGINE_REGISTER(CameraCullByDistanceWithLayer) {
    t.Field("layerName", &CameraCullByDistanceWithLayer::layerName);
    t.Field("cullDistance", &CameraCullByDistanceWithLayer::cullDistance);
    t.Method("DefaultData", &CameraCullByDistanceWithLayer::DefaultData);
    t.Method("FreashData", &CameraCullByDistanceWithLayer::FreashData);
}

ENGINE_REGISTER(OrthoCameraSetter) {
    t.Field("camera", &OrthoCameraSetter::camera);
    t.Field("targetWidth", &OrthoCameraSetter::targetWidth);
    t.Field("targetHeight", &OrthoCameraSetter::targetHeight);
}

using namespace engine;

Vector2 OrthoCameraSetter::screenSize;

void CameraConfig::Start() { GetComponent<Camera>()->SetAspect(1.6666f); }

void CameraCullByDistanceWithLayer::Start() { GetComponent<Camera>()->SetLayerCullDistances(cullDistance); }

void CameraCullByDistanceWithLayer::DefaultData() {
    float far = GetComponent<Camera>()->farClipPlane;
    cullDistance.assign(32, far);
}

void CameraCullByDistanceWithLayer::FreashData() {
    float far = GetComponent<Camera>()->farClipPlane;
    // Missing entries arrive as 0 and so get the far distance below; entries past 32 are dropped.
    cullDistance.resize(32, 0.0f);
    for (float& d : cullDistance)
        if (d <= 0) d = far;
}

void OrthoCameraSetter::Start() {
    if (!camera) camera = GetComponent<Camera>();
    screenSize = Vector2(static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    camera->orthographic = true;
    camera->farClipPlane = 10000;
    // The halving is done in integers: 768 gives 384, and 767 gives 383.
    camera->orthographicSize = static_cast<float>(targetHeight / 2);
    transform().SetPosition({static_cast<float>(targetWidth / 2), static_cast<float>(targetHeight / 2), -1500});
}
