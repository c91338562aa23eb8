#pragma once
// Developer follower of the camera and display scenes: moves itself to the vehicle's position
// every frame.
#include "engine/core/Core.h"

class Car;

class Test01 : public engine::Component {
    ENGINE_COMPONENT(Test01, engine::Component)
public:
    engine::Ref<engine::SceneObject> obj;  // not used
    engine::Ref<Car> car;
    engine::Vector3 aa;  // its own position when it started

protected:
    void Start() override;
    void Update() override;
};
