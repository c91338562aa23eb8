#pragma once
// The sweeper's work run, started by a work position (TrueParkingSpace02) once the vehicle is
// lined up: arms out and down, plates spinning, lights flashing, water on, a scripted drive along
// the strip, then everything packed up and, the work position being the level's last, the dump
// and the win panel. The run is a chain of tween completions with no state of its own.
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

class SweepCar : public engine::Component {
    ENGINE_COMPONENT(SweepCar, engine::Component)

public:
    engine::Ref<engine::Transform> shaft_R, telescopicShaft_R, sweepPlate_1R, sweepPlate_2R;
    engine::Ref<engine::Transform> shaft_L, telescopicShaft_L, sweepPlate_1L, sweepPlate_2L;
    engine::Ref<engine::SceneObject> winObj;             // win panel template
    std::vector<engine::Ref<engine::Transform>> wheels;  // visible wheels, spun while driving
    engine::Ref<engine::Transform> plate_l_003, plate_r_003;
    std::vector<engine::Ref<engine::MeshRenderer>> lights;  // warning lights, flashed
    engine::Ref<engine::SceneObject> water;                 // shown by scale one, hidden by zero
    float outSpeed = 1;                                     // s, telescopic arms out or in
    float downSpeed = 1;                                    // s, brush arms down or up
    float rotateSpeed = 0.2f;                               // s per half turn of a plate

    static constexpr float kDriveSeconds = 15;
    static constexpr float kTurnSeconds = 3;
    static constexpr float kArmReach = 0.5f;  // telescopic arms, local x
    static constexpr float kArmDrop = 0.15f;  // brush arms, local y
    static constexpr float kFlashSeconds = 0.3f;
    static constexpr float kPanelDelay = 5.5f;  // win panel after the dump starts

    // bb: the work position; num: drive length along its forward; aa: correction along world x.
    void Test01(engine::Ref<engine::Transform> bb, float num, float aa);
    void Work();     // unfold
    void NotWork();  // pack up; also the end of the drive
    void ShowWinPanel();

protected:
    void Start() override;  // lights grey, water hidden

private:
    void ArmsDown();
    void StartSweeping();
    void ArmsIn();
    void EndOfRun();
    std::vector<engine::Transform*> Plates() const;
    void SetWaterShown(bool shown);
};
