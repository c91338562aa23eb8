#pragma once
// A barrier arm that rises and falls for ever: 5 s wait, 2 s up, 5 s wait, 2 s down (14 s in
// all), on scaled time with the tween library's defaults. Scenery only.
#include "engine/core/Core.h"

class StopPole : public engine::Component {
    ENGINE_COMPONENT(StopPole, engine::Component)

public:
    engine::Ref<engine::Transform> mTransform;  // cached when created
    bool isRotated = false;                     // the arm is mounted the other way round

    static constexpr float kWait = 5;     // seconds before each move
    static constexpr float kMove = 2;     // seconds a move takes
    engine::Vector3 UpPose() const;       // local Euler angles
    engine::Vector3 DownPose() const;

    void UpTween();    // after the wait, up; then DownTween
    void DownTween();  // after the wait, down; then UpTween

protected:
    void Awake() override;
    void Start() override;  // UpTween
};
