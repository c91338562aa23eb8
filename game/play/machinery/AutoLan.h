#pragma once
// A part that swings back and forth about its vertical axis between yaw 220 and 300 degrees,
// from a random starting yaw. The turn is applied before the bounce, so the yaw shown can pass
// an end by one frame's step.
#include "engine/core/Core.h"

class AutoLan : public engine::Component {
    ENGINE_COMPONENT(AutoLan, engine::Component)

public:
    float angle = 220;  // degrees of yaw
    int dir = 1;        // +1 or -1
    float speed = 20;   // degrees per second

    static constexpr float kLow = 220;
    static constexpr float kHigh = 300;

protected:
    void Start() override;   // a whole-degree yaw from 220 to 299
    void Update() override;  // show the yaw, bounce at the ends, step on
};
