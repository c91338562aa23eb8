#pragma once
// The loader's crane jib (tag "cranejib"), raised and lowered about its local x axis. A
// direction command turns it at speed x dir degrees per second while isActive, within the
// limits; the jib slider writes the same angle each frame.
#include "engine/core/Core.h"

class CraneJib : public engine::Component {
    ENGINE_COMPONENT(CraneJib, engine::Component)

public:
    float speed = 1;           // degrees per second of a direction command
    float maxRotation_x = 10;  // degrees, upper limit of the local x angle
    float minRotation_x = 0;   // degrees, lower limit
    int dir = -1;              // direction command: the angle changes by speed x dir per second
    bool isActive = false;     // the direction command is applied

protected:
    void Update() override;  // the direction command; local y and z are forced to 0
};
