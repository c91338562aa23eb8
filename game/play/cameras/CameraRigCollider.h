#pragma once
// The camera rig's collider for traffic: sits on the object named "CameraCtrl" beside a trigger
// box and a kinematic rigid body, and moves the body with the chase camera each physics step
// (position, and heading about the vertical only, so the box stays level). Spawn markers it
// enters make cars; cars it leaves go back to the pool.
#include "engine/core/Core.h"

class CameraRigCollider : public engine::Component {
    ENGINE_COMPONENT(CameraRigCollider, engine::Component)

public:
    engine::Ref<engine::Transform> target;  // the chase camera; found by its SmoothFollow when unset
    engine::Vector3 offset;                 // from the camera, in the camera's heading frame

    // Where the box goes for the target's pose now.
    engine::Vector3 WantedPosition() const;
    engine::Quaternion WantedRotation() const;

protected:
    void Awake() override;        // "CameraCtrl"; the body kinematic, without gravity
    void Start() override;        // finds the chase camera, then jumps there
    void FixedUpdate() override;  // moves the body to the camera's pose
};
