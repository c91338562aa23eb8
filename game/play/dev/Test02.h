#pragma once
// Developer follower of the camera and display scenes: turns toward the vehicle, easing by 5 per
// second.
#include "engine/core/Core.h"

class Car;

class Test02 : public engine::Component {
    ENGINE_COMPONENT(Test02, engine::Component)
public:
    engine::Ref<Car> car;
    engine::Vector3 aa;
    engine::Ref<engine::SceneObject> ooo;

protected:
    void Update() override;
};
