#pragma once
// The drag orbit: a finger (or, in the editor, the mouse) dragged over the in-level screen's drag
// area turns the orbit camera SmoothFollow_C::instance around the vehicle; after release the
// turn fades out over maxTweenTime seconds. It switches itself off on its first frame, so it
// acts only while the scene enables it again.
#include "engine/core/Core.h"
#include "engine/input/Input.h"

class Test04 : public engine::Component {
    ENGINE_COMPONENT(Test04, engine::Component)

public:
    bool flag = false;             // a drag is in progress
    engine::Vector3 lastTouchPos;  // pointer world point of the previous drag step
    bool tweened = false;          // the fade-out is running
    float tweenTime = 0;
    float maxTweenTime = 2;  // seconds
    engine::Vector3 offset;  // the last drag step (previous point minus current)
    engine::Touch mTouch;    // the first touch of this frame
    float speed01 = 5;       // yaw gain
    float speed02 = 5;       // pitch gain

protected:
    void Start() override;   // disables itself
    void Update() override;  // mouse handling in the editor, touch handling otherwise

private:
    void MouseStep();
    void TouchStep();
    void Turn(float yawStep, float pitchStep);
};

// The pointer's screen position at depth 0, in world coordinates through the main camera.
// False when the scene has no main camera.
bool PointerWorldPoint(engine::Vector2 screen, engine::Vector3& world);
