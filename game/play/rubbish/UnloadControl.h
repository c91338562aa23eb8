#pragma once
// The dump truck's tipping carriage and its door. OnOpenCarriage tips the carriage and raises the
// supports (hash-driven moves on scaled time) and closes it again animationTime + 1 s later;
// OnCloseCarriage lowers both. The space key toggles between them. Every frame the door steps
// towards its open angle while the carriage is up and back towards its closed angle otherwise,
// 3 x rotationSpeed degrees a frame (a frame, not a second); it holds still while the older set's
// game flags say won, over or paused, and goes on after a win of the main set.
#include <vector>

#include "engine/core/Core.h"

class UnloadControl : public engine::Component {
    ENGINE_COMPONENT(UnloadControl, engine::Component)

public:
    static engine::Ref<UnloadControl> instance;

    engine::Ref<engine::SceneObject> carriage;
    engine::Ref<engine::SceneObject> door;
    bool isUp = false;                   // the carriage is (being) tipped
    engine::Vector2 doorRotationLimit;   // x: closed, y: open; local z, degrees
    float rotationSpeed = 0.5f;          // the door steps 3 x this many degrees a frame
    std::vector<engine::Ref<engine::SceneObject>> support1, support2;  // [0] turns, [1] and [2] stretch
    float animationTime = 1.1f;          // s of the tipping moves

    static constexpr float kDoorStepsPerSpeed = 3;
    static constexpr float kCloseAfter = 1;  // s after the moves end, the open closes itself
    static constexpr float kOpenFriction = 0;  // on every rubbish box collider, never given back

    static engine::Ref<UnloadControl> GetInstance() { return instance; }

    void OnOpenCarriage();
    void OnCloseCarriage();
    engine::Task ControlButtonEnebled();  // waits animationTime and ends

protected:
    void Start() override;   // publishes the instance
    void Update() override;  // the door's step, then the space key

private:
    void MoveSupports(const std::vector<engine::Ref<engine::SceneObject>>& support, bool open);
};
