#pragma once
// The loader's shovel arm (tag "shovels"), tilted about its local z axis at local yaw 90. A
// direction command turns it at speed x dir degrees per second while isActive, within the
// limits. Whatever tilts it (the command or the shovel slider) then moves the two connecting
// shafts: shaft 2 turns by -0.6 times the tilt's change, shaft 1 follows its anchor and aims at
// its look-at point.
#include "engine/core/Core.h"

class Shovels : public engine::Component {
    ENGINE_COMPONENT(Shovels, engine::Component)

public:
    float speed = 2;                                          // degrees per second of a direction command
    float maxRotation_z = 10;                                 // degrees, upper limit of the local z angle
    float minRotation_z = 0;                                  // degrees, lower limit
    engine::Ref<engine::Transform> connectingShaft_2;         // its local x follows the tilt
    engine::Ref<engine::Transform> connectingShaft_1_Pos;     // where connectingShaft_1 sits
    engine::Ref<engine::Transform> connectingShaft_1;         // the second connecting shaft
    engine::Ref<engine::Transform> connectingShaft_1_lookat;  // what connectingShaft_1 aims at
    int dir = -1;                                             // direction command (speed x dir degrees per second)
    bool isActive = false;                                    // the direction command is applied

    static constexpr float kShaftRatio = -0.6f;  // shaft 2's turn per degree of tilt
    static constexpr float kYaw = 90;            // the arm's local y while commanded

    // The shafts after the tilt went from z0 to z1 (normalised degrees) this frame.
    void MoveShafts(float z0, float z1);

protected:
    void Start() override;   // names the shaft references the scene left empty
    void Update() override;  // the direction command, then the shafts
};
