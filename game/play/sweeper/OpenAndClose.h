#pragma once
// The sweeper's dump body: opens (cover up, body tipped, ram out) and closes again a second
// later. The end of the work run uses it only while it is enabled.
#include "engine/core/Core.h"

class OpenAndClose : public engine::Component {
    ENGINE_COMPONENT(OpenAndClose, engine::Component)

public:
    float coverMax_x = 0;                   // degrees, cover open
    float box_bMin_x = 0;                   // degrees, body tipped
    float hydraulicPressureMax_x = 0;       // degrees, ram extended
    float hydraulicPressureMaxScale_z = 1;  // ram's local z scale extended
    float animTime = 1;                     // s of each move
    engine::Ref<engine::Transform> box_b, hydraulicPressure, cover;

    static constexpr float kCloseDelay = 1;

    void Open();
    void Close();
};
