/*
 * Walks a spline's control points in order and keeps the one closest to a painted position.
 * PaintAt writes the position, runs the walk and draws a sphere at the winner; the outcome stays
 * in registered fields, so it can be read after the command.
 */
#include "authoring/KestilSplineCustom.h"

#include <limits>

void KestilSplineCustom::OnReset() { targetKestilSpline = GetComponent<engine::Spline>(); }

void KestilSplineCustom::CheckNearestPoint() {
    // Cleared before the early return, so a missing spline or one with only empty entries leaves
    // no point from an earlier run; minDistance then stays at the largest float.
    nearstPoint.Reset();
    minDistance = std::numeric_limits<float>::max();
    if (!targetKestilSpline) return;
    for (auto& point : targetKestilSpline->controlPoints()) {
        if (!point) continue;
        distanceVector3 = point->Position() - paintedPosition;
        const float d = distanceVector3.magnitude();
        if (d < minDistance) {
            minDistance = d;
            nearstPoint = point;
            temptransform = engine::Ref<engine::Transform>(&point->transform());
        }
    }
}

ENGINE_REGISTER(KestilSplineCustom) {
    t.Field("paintedPosition", &KestilSplineCustom::paintedPosition);
    t.Field("targetKestilSpline", &KestilSplineCustom::targetKestilSpline);
    t.Field("nearstPoint", &KestilSplineCustom::nearstPoint);
    t.Field("minDistance", &KestilSplineCustom::minDistance);
    t.Field("distanceVector3", &KestilSplineCustom::distanceVector3);
    t.Field("temptransform", &KestilSplineCustom::temptransform);
    // The painting tool's step: paint at a position, then look for the nearest point.
    t.Command("PaintAt", {"x", "y", "z"}, [](KestilSplineCustom& k, engine::CommandContext& ctx) {
        k.paintedPosition = engine::Vector3(ctx.Float(0), ctx.Float(1), ctx.Float(2));
        k.CheckNearestPoint();
        if (k.nearstPoint) ctx.draw.AddSphere(k.nearstPoint->Position(), 0.5f, engine::Color(1, 1, 0));
    });
}
