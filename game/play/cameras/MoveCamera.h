#pragma once
// A free-flying camera moved along the world's axes by the input axes, late in the frame.
#include "engine/core/Core.h"

class MoveCamera : public engine::Component {
    ENGINE_COMPONENT(MoveCamera, engine::Component)
public:
    float speed = 3;      // units per second per axis unit
    float ZoomSpeed = 3;  // units per second of vertical movement

protected:
    void LateUpdate() override;
};
