#pragma once
// An intersection: the road ends meeting it on each of its four map sides, and the route choice
// for a car arriving on one of them.
#include <vector>

#include "game/play/traffic/RoadData.h"

class TrafficCube : public engine::Component {
    ENGINE_COMPONENT(TrafficCube, engine::Component)

public:
    enum class TrafficPosition { Up = 1, Right = 2, Down = 3, Left = 4 };

    std::vector<engine::Ref<RoadData>> up, down, right, left;

    // The roads a car arriving on `road` in `lane` may take next; may be empty, and a road may
    // appear twice (straight ahead is listed twice for the middle lane, doubling its weight).
    std::vector<engine::Ref<engine::Spline>> ReturnCanUseRoad(const engine::Ref<engine::Spline>& road,
                                                              RoadData::RoadLaneState lane, bool redLight) const;
    // The OUT roads for a car arriving on `side`: straight across, or the first non-empty side of
    // the turn's search order.
    std::vector<engine::Ref<engine::Spline>> StraightRoad(TrafficPosition side) const;
    std::vector<engine::Ref<engine::Spline>> TurnRightRoad(TrafficPosition side) const;
    std::vector<engine::Ref<engine::Spline>> TurnLeftRoad(TrafficPosition side) const;

    // Left, Right or Down when a list holds the road (in that order of search), else Up.
    TrafficPosition ArrivingSide(const engine::Ref<engine::Spline>& road) const;

protected:
    void Start() override;  // drops entries whose road is unset, keeping the order

private:
    const std::vector<engine::Ref<RoadData>>& Side(TrafficPosition side) const;
    std::vector<engine::Ref<engine::Spline>> OutRoads(TrafficPosition side) const;
    std::vector<engine::Ref<engine::Spline>> Turn(const TrafficPosition (&order)[4]) const;
};

ENGINE_ENUM(TrafficCube::TrafficPosition, {"Up", TrafficCube::TrafficPosition::Up},
            {"Right", TrafficCube::TrafficPosition::Right}, {"Down", TrafficCube::TrafficPosition::Down},
            {"Left", TrafficCube::TrafficPosition::Left})
