#pragma once
// Developer component of the camera scenes: holds lists of local positions, scales and angles;
// no behaviour.
#include <vector>

#include "engine/core/Core.h"

class MapsCtrl : public engine::Component {
    ENGINE_COMPONENT(MapsCtrl, engine::Component)
public:
    std::vector<engine::Vector3> localPosition;
    std::vector<engine::Vector3> localScale;
    std::vector<engine::Vector3> localAngle;
};
