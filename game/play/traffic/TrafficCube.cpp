/*
 * Works out where a car may go from an intersection. The arriving road is looked up in the four
 * side lists, and the lane and the light then decide which of the sides across, to the right and
 * to the left add their OUT roads to the result. Start first removes entries without a road,
 * because a turn settles on the first side whose list is not empty.
 */
#include "game/play/traffic/TrafficCube.h"

#include <algorithm>

using engine::Ref;
using engine::Spline;
using Pos = TrafficCube::TrafficPosition;
using Roads = std::vector<Ref<Spline>>;

ENGINE_REGISTER(TrafficCube) {
    t.Field("up", &TrafficCube::up);
    t.Field("down", &TrafficCube::down);
    t.Field("right", &TrafficCube::right);
    t.Field("left", &TrafficCube::left);
}

void TrafficCube::Start() {
    // A side holding only roadless entries would otherwise count as occupied and stop the search
    // in Turn with nothing to offer.
    for (auto* list : {&up, &down, &right, &left})
        std::erase_if(*list, [](const Ref<RoadData>& d) { return !d || !d->road; });
}

const std::vector<Ref<RoadData>>& TrafficCube::Side(Pos side) const {
    switch (side) {
        case Pos::Up: return up;
        case Pos::Right: return right;
        case Pos::Down: return down;
        case Pos::Left: break;
    }
    return left;
}

Roads TrafficCube::OutRoads(Pos side) const {
    Roads out;
    for (const Ref<RoadData>& d : Side(side))
        if (d && d->roadType == RoadData::RoadType::OUT) out.push_back(d->road);
    return out;
}

Roads TrafficCube::Turn(const Pos (&order)[4]) const {
    // The first side with any entry decides, even when none of them leads out.
    for (Pos side : order)
        if (!Side(side).empty()) return OutRoads(side);
    return {};
}

Roads TrafficCube::StraightRoad(Pos side) const {
    // Unlike the turns, going straight has no fallback: an empty opposite side gives an empty
    // list.
    switch (side) {
        case Pos::Up: return OutRoads(Pos::Down);
        case Pos::Right: return OutRoads(Pos::Left);
        case Pos::Down: return OutRoads(Pos::Up);
        case Pos::Left: break;
    }
    return OutRoads(Pos::Right);
}

Roads TrafficCube::TurnRightRoad(Pos side) const {
    switch (side) {
        // A car coming from the top drives down the map, so its right hand is the Left side. The
        // search then tries straight across, the other turn and last its own side, which amounts
        // to turning back.
        case Pos::Up: return Turn({Pos::Left, Pos::Down, Pos::Right, Pos::Up});
        case Pos::Right: return Turn({Pos::Up, Pos::Left, Pos::Down, Pos::Right});
        case Pos::Down: return Turn({Pos::Right, Pos::Up, Pos::Left, Pos::Down});
        case Pos::Left: break;
    }
    return Turn({Pos::Down, Pos::Right, Pos::Up, Pos::Left});
}

Roads TrafficCube::TurnLeftRoad(Pos side) const {
    switch (side) {
        // Mirrors TurnRightRoad: from the top the left hand is the Right side, followed by across,
        // the other turn and the car's own side.
        case Pos::Up: return Turn({Pos::Right, Pos::Down, Pos::Left, Pos::Up});
        case Pos::Right: return Turn({Pos::Down, Pos::Left, Pos::Up, Pos::Right});
        case Pos::Down: return Turn({Pos::Left, Pos::Up, Pos::Right, Pos::Down});
        case Pos::Left: break;
    }
    return Turn({Pos::Up, Pos::Right, Pos::Down, Pos::Left});
}

Pos TrafficCube::ArrivingSide(const Ref<Spline>& road) const {
    auto holds = [&road](const std::vector<Ref<RoadData>>& list) {
        return std::any_of(list.begin(), list.end(), [&road](const Ref<RoadData>& d) { return d && d->road == road; });
    };
    // A road listed on two sides counts as arriving on the one tested first. A road found in no
    // list is handled as coming from Up, without a log line.
    if (holds(left)) return Pos::Left;
    if (holds(right)) return Pos::Right;
    if (holds(down)) return Pos::Down;
    return Pos::Up;
}

Roads TrafficCube::ReturnCanUseRoad(const Ref<Spline>& road, RoadData::RoadLaneState lane, bool redLight) const {
    const Pos side = ArrivingSide(road);
    Roads result;
    auto add = [&result](const Roads& more) { result.insert(result.end(), more.begin(), more.end()); };
    using Lane = RoadData::RoadLaneState;
    // On red only a right turn is offered, to the middle and right lanes; the left lane gets an
    // empty list.
    if (redLight) {
        if (lane != Lane::LeftLane) add(TurnRightRoad(side));
        return result;
    }
    add(StraightRoad(side));
    // With one OUT road per side the middle lane gets straight, right, left, straight: two of four
    // entries lead ahead.
    if (lane == Lane::middleLane) {
        add(TurnRightRoad(side));
        add(TurnLeftRoad(side));
        add(StraightRoad(side));
    } else if (lane == Lane::RightLane) {
        add(TurnRightRoad(side));
    } else {
        add(TurnLeftRoad(side));
    }
    return result;
}
