#pragma once
// Finds the control point of a spline nearest a position painted in the scene view.
#include "engine/core/Core.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineControlPoint.h"

class KestilSplineCustom : public engine::Component {
    ENGINE_COMPONENT(KestilSplineCustom, engine::Component)

public:
    engine::Vector3 paintedPosition{-10000000.0f, 0, 0};  // far from every scene: nothing painted
    engine::Ref<engine::Spline> targetKestilSpline;
    engine::Ref<engine::SplineControlPoint> nearstPoint;
    float minDistance = 0;
    engine::Vector3 distanceVector3;  // the last point's offset from paintedPosition
    engine::Ref<engine::Transform> temptransform;

    // The first point of least distance wins a tie; no points leave nearstPoint empty.
    void CheckNearestPoint();

protected:
    void OnReset() override;  // targetKestilSpline = the spline on this object
};
