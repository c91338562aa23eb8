#pragma once
// A decorative wheel spinning about its local x axis at 180 degrees per second, on scaled time.
#include "engine/core/Core.h"

class RotateWheel : public engine::Component {
    ENGINE_COMPONENT(RotateWheel, engine::Component)
protected:
    void Start() override;
};
