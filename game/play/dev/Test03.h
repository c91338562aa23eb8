#pragma once
// Developer follower of the camera and display scenes: moves obj to ooo's position every frame.
#include "engine/core/Core.h"

class Car;

class Test03 : public engine::Component {
    ENGINE_COMPONENT(Test03, engine::Component)
public:
    engine::Ref<Car> car;  // not used
    engine::Ref<engine::SceneObject> ooo;
    engine::Ref<engine::SceneObject> obj;

protected:
    void Update() override;
};
