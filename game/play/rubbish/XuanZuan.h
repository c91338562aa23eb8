#pragma once
// The scripted loader run. ForwardCar (bound in the scene) takes control from the player and
// lets the spline follower drive the vehicle to the load; there the shovel curls in, the load is
// made a child of the player vehicle, and after 3.5 s + 3.5 s the follower backs it out again.
// Control returns 1.5 s after the back drive begins; near the start of the path the drive stops
// and the first slot object goes.
#include <vector>

#include "engine/core/Core.h"
#include "engine/spline/SplineFollower.h"
#include "game/play/machinery/Shovels.h"

class XuanZuan : public engine::Component {
    ENGINE_COMPONENT(XuanZuan, engine::Component)

public:
    static engine::Ref<XuanZuan> instance;  // set on the first frame; nothing reads it

    engine::Ref<engine::SplineFollower> aa;             // moves the loader along its path
    std::vector<engine::Ref<engine::SceneObject>> wheels;  // the visible wheels
    engine::Ref<Shovels> shovel;
    engine::Ref<engine::SceneObject> rubbish;             // the load picked up
    engine::Ref<engine::SceneObject> trueParkingSpace02;  // removed once backed out
    engine::Ref<engine::SceneObject> trueParkingSpace01;  // shown when control returns
    float oldSpeed = 0.2f;  // follower speed of both drives
    bool isForward = false;  // the forward drive has ended
    bool isActive = false;   // the follower is driving

    static constexpr float kForwardEnd = 0.99f;  // follower position that ends the forward drive
    static constexpr float kBackEnd = 0.1f;      // and the back drive
    static constexpr int kShovelCommand = 3;     // x the shovel's speed, curling in; -3 out again
    static constexpr float kLoadSeconds = 3.5f;  // curl, then tip back, each
    static constexpr float kControlAfter = 1.5f;  // s into the back drive
    static constexpr float kWheelSpinSeconds = 1.5f;  // per half turn
    static constexpr float kLoadFriction = 0.1f, kReleasedFriction = 0.5f;

    void ForwardCar();
    void Shou();  // the load is held; the shovel tips back
    void BackCar();
    void CanControll();

protected:
    void Start() override;   // publishes the instance, hides the first slot
    void Update() override;  // ends the drives at their positions

private:
    void SpinWheels(float halfTurn);
    void StopWheels();
    void SetLoadFriction(float friction);
};
