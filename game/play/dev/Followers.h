#pragma once
// Developer followers of the camera and display scenes: each copies a position or turns toward
// a target every frame.
#include "engine/core/Core.h"

class Car;

// Moves itself to the vehicle's position every frame.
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

// Turns toward the vehicle, easing by 5 per second.
class Test02 : public engine::Component {
    ENGINE_COMPONENT(Test02, engine::Component)
public:
    engine::Ref<Car> car;
    engine::Vector3 aa;
    engine::Ref<engine::SceneObject> ooo;

protected:
    void Update() override;
};

// Moves obj to ooo's position every frame.
class Test03 : public engine::Component {
    ENGINE_COMPONENT(Test03, engine::Component)
public:
    engine::Ref<Car> car;  // not used
    engine::Ref<engine::SceneObject> ooo;
    engine::Ref<engine::SceneObject> obj;

protected:
    void Update() override;
};

// Eases itself toward target by the frame time, and aa toward 100 by at most the frame time.
class Test04_v2 : public engine::Component {
    ENGINE_COMPONENT(Test04_v2, engine::Component)
public:
    engine::Ref<engine::SceneObject> target;
    float aa = 0;

protected:
    void Update() override;
};

// A free-flying camera moved along the world's axes by the input axes, late in the frame.
class MoveCamera : public engine::Component {
    ENGINE_COMPONENT(MoveCamera, engine::Component)
public:
    float speed = 3;      // units per second per axis unit
    float ZoomSpeed = 3;  // units per second of vertical movement

protected:
    void LateUpdate() override;
};

// Tells whether its object was rendered since the previous frame.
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
