/*
 * Lets a spline point read and move its own transform and reach its successor through the owning
 * spline.
 */
#include "engine/spline/SplineControlPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"

namespace engine {

ENGINE_REGISTER(SplineControlPoint) {}

Vector3 SplineControlPoint::Position() const { return transform().position(); }

void SplineControlPoint::SetPosition(const Vector3& worldPosition) { transform().SetPosition(worldPosition); }

Ref<SplineControlPoint> SplineControlPoint::NextControlPoint() const {
    Spline* s = spline_.get();
    // An index of -1 must stop here, since adding 1 would otherwise ask for point 0.
    if (!s || index_ < 0) return {};
    return s->GetControlPoint(index_ + 1);
}

bool SplineControlPoint::IsVisible() const { return enabled() && gameObject().activeInHierarchy(); }

}  // namespace engine
