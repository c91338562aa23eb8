#pragma once
// Forces the aspect ratio 1.6666 on the camera of its object, on its first frame.
#include "engine/core/Core.h"

class CameraConfig : public engine::Component {
    ENGINE_COMPONENT(CameraConfig, engine::Component)
protected:
    void Start() override;
};
