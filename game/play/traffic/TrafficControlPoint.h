#pragma once
// A road's control point that may end at an intersection: `trafficCube` is the intersection this
// end of the road joins, set on road-end points only and read by a car when it passes the point.
// Points without a link (or plain spline points) are not road ends.
#include "engine/spline/SplineControlPoint.h"

class TrafficCube;

class TrafficControlPoint : public engine::SplineControlPoint {
    ENGINE_COMPONENT(TrafficControlPoint, engine::SplineControlPoint)

public:
    engine::Ref<TrafficCube> trafficCube;

    // The link of a point of any kind: empty for plain spline points.
    static engine::Ref<TrafficCube> LinkOf(const engine::SplineControlPoint& point);
};
