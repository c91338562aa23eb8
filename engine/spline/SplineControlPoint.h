#pragma once
// One control point of a Spline: its object's position is the point's position, and its place
// among the spline's children is its order. The spline sets the owner and index on Refresh.
// Not final: a game may derive a point type to carry links of its own.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

class Spline;

class SplineControlPoint : public Component {
    ENGINE_COMPONENT(SplineControlPoint, Component)

public:
    Vector3 Position() const;  // world position
    void SetPosition(const Vector3& worldPosition);

    Ref<Spline> spline() const { return spline_; }  // empty until a spline gathers it
    int Index() const { return index_; }            // -1 until then
    // The following point of the owning spline; empty for the last point or a loose one.
    Ref<SplineControlPoint> NextControlPoint() const;
    bool IsVisible() const;  // active in the hierarchy and enabled

private:
    friend class Spline;
    Ref<Spline> spline_;
    int index_ = -1;
};

}  // namespace engine
