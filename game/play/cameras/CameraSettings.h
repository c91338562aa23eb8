#pragma once
// Components that set up the camera on their object once, on their first frame.
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

// Forces the aspect ratio 1.6666.
class CameraConfig : public engine::Component {
    ENGINE_COMPONENT(CameraConfig, engine::Component)
protected:
    void Start() override;
};

// Per-layer cull distances (index = layer number; 0 means the far clip plane).
class CameraCullByDistanceWithLayer : public engine::Component {
    ENGINE_COMPONENT(CameraCullByDistanceWithLayer, engine::Component)
public:
    std::vector<std::string> layerName = std::vector<std::string>(32);  // editor labels only
    std::vector<float> cullDistance = std::vector<float>(32, 0.0f);

    void DefaultData();  // every distance = the far clip plane
    void FreashData();   // distances of 0 or less = the far clip plane

protected:
    void Start() override;
};

// An orthographic camera for a fixed target resolution: one world unit per target pixel, the
// view's lower-left corner at the world origin.
class OrthoCameraSetter : public engine::Component {
    ENGINE_COMPONENT(OrthoCameraSetter, engine::Component)
public:
    engine::Ref<engine::Camera> camera;  // the camera on this object when unset
    int targetWidth = 1024;
    int targetHeight = 768;
    static engine::Vector2 screenSize;   // the target resolution set up last

protected:
    void Start() override;
};
