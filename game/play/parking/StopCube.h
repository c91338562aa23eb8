#pragma once
// One thin trigger box at an end of a parking or work slot. It times how long the vehicle's
// body box (a collider tagged "CarBox") has stayed inside without a break, and remembers the
// body that box belongs to, whose heading the slot scores.
#include "engine/core/Core.h"

class StopCube : public engine::Component {
    ENGINE_COMPONENT(StopCube, engine::Component)

public:
    float time = 0;                              // seconds a "CarBox" collider has stayed inside, in physics steps
    engine::Ref<engine::SceneObject> hitObject;  // object of the last entering body box's rigid body

protected:
    void Awake() override;  // becomes a thin box: local scale (0.01, 0.56, 0.2)
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;  // time grows by the fixed step
    void OnTriggerExit(engine::Collider& other) override;  // time back to 0
};
