#pragma once
// Tells whether its object was rendered since the previous frame.
#include "engine/core/Core.h"

class IsInCamera : public engine::Component {
    ENGINE_COMPONENT(IsInCamera, engine::Component)
public:
    bool isRendering = false;
    float lastTime = 0;
    float curtTime = 0;

protected:
    void OnWillRenderObject() override;
    void Update() override;
};
