#pragma once
// One road end at an intersection: the road whose end this is and whether traffic may leave the
// intersection along it. Sits on a marker object whose parent carries the TrafficCube.
#include "engine/core/Core.h"
#include "engine/spline/Spline.h"

class RoadData : public engine::Component {
    ENGINE_COMPONENT(RoadData, engine::Component)

public:
    // Only OUT is offered to a car; INANDOUT is stored but treated like IN.
    enum class RoadType { IN = 0, OUT = 1, INANDOUT = 2 };
    // The lane a traffic car drives in; selects the turns an intersection offers.
    enum class RoadLaneState { middleLane = 0, LeftLane = -1, RightLane = 1 };

    engine::Ref<engine::Spline> road;
    RoadType roadType = RoadType::IN;
};

ENGINE_ENUM(RoadData::RoadType, {"IN", RoadData::RoadType::IN}, {"OUT", RoadData::RoadType::OUT},
            {"INANDOUT", RoadData::RoadType::INANDOUT})
ENGINE_ENUM(RoadData::RoadLaneState, {"middleLane", RoadData::RoadLaneState::middleLane},
            {"LeftLane", RoadData::RoadLaneState::LeftLane}, {"RightLane", RoadData::RoadLaneState::RightLane})
