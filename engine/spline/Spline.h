#pragma once
// A path through ordered control points: the SplineControlPoint components on the spline
// object's direct children, in sibling order. The path runs in straight segments from each point
// to the next (roads are driven point to point, and long straights are split by distance), and an
// open spline of n points has n - 1 segments. A relative position t in 0..1 is measured along the
// path's length, so t = 0.5 is halfway in distance, not halfway in points.
//
// The list is gathered on Awake and by Refresh; a child added without a Refresh is not a point
// until the next one. Positions are read live from the points' transforms, so moving a point
// needs no refresh.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

class SplineControlPoint;

class Spline : public Component {
    ENGINE_COMPONENT(Spline, Component)

public:
    // Rebuilds the point list from the children at once; each point learns its spline and index.
    void Refresh();

    const std::vector<Ref<SplineControlPoint>>& controlPoints() const { return controlPoints_; }
    int ControlPointCount() const { return static_cast<int>(controlPoints_.size()); }
    Ref<SplineControlPoint> GetControlPoint(int index) const;  // empty outside 0..count-1
    int IndexOf(const SplineControlPoint& point) const;        // -1 when not one of ours
    int SegmentCount() const;

    // Visible points are those whose object is active in the hierarchy and whose component is
    // enabled; empty when there is none.
    Ref<SplineControlPoint> FirstVisibleControlPoint() const;
    Ref<SplineControlPoint> LastVisibleControlPoint() const;

    // A new point on a new child object right after `after` in sibling order, at after's
    // position; the spline is refreshed, so it is after's next point on return. Empty, with an
    // error line, when `after` is not a point of this spline.
    Ref<SplineControlPoint> InsertControlPointAfter(SplineControlPoint& after);
    // A new point at the end, at a world position; refreshed.
    Ref<SplineControlPoint> AddControlPoint(const Vector3& worldPosition);

    float Length() const;  // world units along the segments
    // World position at relative position t (clamped to 0..1). With no points: this object's
    // position; with one: that point's.
    Vector3 GetPosition(float t) const;
    // Unit direction of the segment at t; forward of this object when the path has no length.
    Vector3 GetDirection(float t) const;
    // Both at once, from one walk of the path (a follower places and turns its object each frame).
    struct Sample {
        Vector3 position;
        Vector3 direction;
    };
    Sample SampleAt(float t) const;

    // Ordinal comparison of object names: < 0, 0 or > 0. Sorting a road list uses it.
    int CompareTo(const Spline& other) const;
    // For std::sort over Refs; empty Refs sort first.
    static bool NameLess(const Ref<Spline>& a, const Ref<Spline>& b);

protected:
    void Awake() override;  // gathers the points

private:
    std::vector<Vector3> PathPositions() const;  // of the live points, in order
    std::vector<Ref<SplineControlPoint>> controlPoints_;
};

}  // namespace engine
