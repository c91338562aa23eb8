#pragma once
// An orthographic camera for a fixed target resolution, set up on its first frame: one world unit
// per target pixel, the view's lower-left corner at the world origin.
#include "engine/core/Core.h"
#include "engine/render/Camera.h"

class OrthoCameraSetter : public engine::Component {
    ENGINE_COMPONENT(OrthoCameraSetter, engine::Component)
public:
    engine::Ref<engine::Camera> camera;  // the camera on this object when unset
    int targetWidth = 1024;
    int targetHeight = 768;
    static engine::Vector2 screenSize;  // the target resolution set up last

protected:
    void Start() override;
};
