/*
 * Fills a table of 32 layer distances from the camera's far clip plane and hands it to the camera
 * in Start; neither fill method passes the table on itself.
 */
#include "game/play/cameras/CameraCullByDistanceWithLayer.h"

#include "engine/render/Camera.h"

ENGINE_REGISTER(CameraCullByDistanceWithLayer) {
    t.Field("layerName", &CameraCullByDistanceWithLayer::layerName);
    t.Field("cullDistance", &CameraCullByDistanceWithLayer::cullDistance);
    t.Method("DefaultData", &CameraCullByDistanceWithLayer::DefaultData);
    t.Method("FreashData", &CameraCullByDistanceWithLayer::FreashData);
}

using namespace engine;

void CameraCullByDistanceWithLayer::Start() { GetComponent<Camera>()->SetLayerCullDistances(cullDistance); }

void CameraCullByDistanceWithLayer::DefaultData() {
    float far = GetComponent<Camera>()->farClipPlane;
    cullDistance.assign(32, far);
}

void CameraCullByDistanceWithLayer::FreashData() {
    float far = GetComponent<Camera>()->farClipPlane;
    // The resize comes first so that added entries are 0 and the loop fills them too: {50, 0} with
    // far 1000 becomes 50 and 31 entries of 1000.
    cullDistance.resize(32, 0.0f);
    for (float& d : cullDistance)
        if (d <= 0) d = far;
}
