/*
 * Reads a point's intersection link through a checked cast, so callers need not know which kind of
 * point they hold.
 */
#include "game/play/traffic/TrafficControlPoint.h"

#include "game/play/traffic/TrafficCube.h"

ENGINE_REGISTER(TrafficControlPoint) { t.Field("trafficCube", &TrafficControlPoint::trafficCube); }

engine::Ref<TrafficCube> TrafficControlPoint::LinkOf(const engine::SplineControlPoint& point) {
    auto* traffic = dynamic_cast<const TrafficControlPoint*>(&point);
    return traffic ? traffic->trafficCube : engine::Ref<TrafficCube>();
}
