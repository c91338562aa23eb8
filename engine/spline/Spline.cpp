/*
 * Keeps an ordered list of control points and measures the straight path through them. Refresh is
 * the one place that fills the list and the back links in the points; the methods that add a point
 * build the child object first and then call it. Length and sampling take a fresh copy of the live
 * positions on each call. GetPosition and GetDirection both go through SampleAt, which relies on
 * Locate to turn a relative distance into a segment and a fraction.
 */
#include "engine/spline/Spline.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineControlPoint.h"

namespace engine {

ENGINE_REGISTER(Spline) { t.Method("Refresh", &Spline::Refresh); }

void Spline::Awake() { Refresh(); }

void Spline::Refresh() {
    // Points that left the spline must not keep pointing into it.
    for (auto& p : controlPoints_)
        if (p && p->spline_ == Ref<Spline>(this)) {
            // Only links that still name this spline are cleared, so a point already claimed by
            // another spline keeps its new owner.
            p->spline_.Reset();
            p->index_ = -1;
        }
    controlPoints_.clear();
    for (Transform* child : transform().children()) {
        // An object being destroyed can still be among the children; without this test it would
        // get an index again.
        if (child->gameObject().IsDestroying()) continue;
        Ref<SplineControlPoint> p = child->gameObject().GetComponent<SplineControlPoint>();
        if (!p) continue;
        p->spline_ = Ref<Spline>(this);
        // Taken before the push, so it equals the point's place in the list. Children without the
        // component leave no gap: point, plain child, point become 0 and 1.
        p->index_ = static_cast<int>(controlPoints_.size());
        controlPoints_.push_back(p);
    }
}

Ref<SplineControlPoint> Spline::GetControlPoint(int index) const {
    if (index < 0 || index >= ControlPointCount()) return {};
    return controlPoints_[static_cast<size_t>(index)];
}

int Spline::IndexOf(const SplineControlPoint& point) const {
    for (size_t i = 0; i < controlPoints_.size(); ++i)
        if (controlPoints_[i] == &point) return static_cast<int>(i);
    return -1;
}

// The max keeps an empty spline at 0 segments instead of -1.
int Spline::SegmentCount() const { return std::max(0, ControlPointCount() - 1); }

Ref<SplineControlPoint> Spline::FirstVisibleControlPoint() const {
    for (auto& p : controlPoints_)
        if (p && p->IsVisible()) return p;
    return {};
}

Ref<SplineControlPoint> Spline::LastVisibleControlPoint() const {
    for (auto it = controlPoints_.rbegin(); it != controlPoints_.rend(); ++it)
        if (*it && (*it)->IsVisible()) return *it;
    return {};
}

Ref<SplineControlPoint> Spline::InsertControlPointAfter(SplineControlPoint& after) {
    // A child added since the last Refresh isn't in the list yet, so it is refused as well.
    const int index = IndexOf(after);
    if (index < 0) {
        Log::Error("Spline " + gameObject().name + ": " + after.gameObject().name + " is not one of its control points",
                   this);
        return {};
    }
    Ref<SceneObject> object = SceneObject::Create(after.gameObject().name + "+");
    object->transform().SetParent(&transform(), false);
    // Refresh reads the children in sibling order, so the new object has to be in its place, with
    // its component attached, before that call.
    object->transform().SetSiblingIndex(after.transform().GetSiblingIndex() + 1);
    object->transform().SetPosition(after.Position());
    Ref<SplineControlPoint> point = object->AddComponent<SplineControlPoint>();
    Refresh();
    return point;
}

Ref<SplineControlPoint> Spline::AddControlPoint(const Vector3& worldPosition) {
    // The name uses the count before the addition: with three points present the new one is
    // "ControlPoint3".
    Ref<SceneObject> object = SceneObject::Create("ControlPoint" + std::to_string(ControlPointCount()));
    object->transform().SetParent(&transform(), false);
    object->transform().SetPosition(worldPosition);
    Ref<SplineControlPoint> point = object->AddComponent<SplineControlPoint>();
    Refresh();
    return point;
}

// Destroyed points are left out, so indices into this array can differ from those in
// controlPoints_ until the next Refresh.
std::vector<Vector3> Spline::PathPositions() const {
    std::vector<Vector3> out;
    out.reserve(controlPoints_.size());
    for (auto& p : controlPoints_)
        if (p) out.push_back(p->Position());  // a point destroyed since the last refresh drops out
    return out;
}

float Spline::Length() const {
    const std::vector<Vector3> path = PathPositions();
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += Vector3::Distance(path[i - 1], path[i]);
    return length;
}

namespace {

// The segment holding relative position t and the fraction along it; false when the path has
// no length. Zero-length segments are stepped over, so a doubled point never sets the direction.
bool Locate(const std::vector<Vector3>& path, float t, size_t& segment, float& fraction) {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += Vector3::Distance(path[i - 1], path[i]);
    if (total <= 0) return false;
    // For points at 0, 10 and 40 on a line, t = 0.5 means distance 20: the first segment uses up
    // 10, and the remaining 10 of 30 give segment 1, fraction 1/3.
    float remaining = std::clamp(t, 0.0f, 1.0f) * total;
    size_t lastWithLength = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const float len = Vector3::Distance(path[i], path[i + 1]);
        if (len <= 0) continue;
        lastWithLength = i;
        // With <=, a position exactly on a joint belongs to the segment that ends there, so its
        // direction is the incoming one.
        if (remaining <= len) {
            segment = i;
            fraction = std::clamp(remaining / len, 0.0f, 1.0f);
            return true;
        }
        remaining -= len;
    }
    // Rounding left a little over, or only zero-length segments follow: the end of the path.
    segment = lastWithLength;
    fraction = 1;
    return true;
}

}  // namespace

Spline::Sample Spline::SampleAt(float t) const {
    const std::vector<Vector3> path = PathPositions();
    if (path.empty()) return {transform().position(), transform().forward()};
    size_t segment = 0;
    float fraction = 0;
    // Covers a single point and points that all coincide. Past this line segment + 1 is a valid
    // index and the step has a length to normalise.
    if (!Locate(path, t, segment, fraction)) return {path.front(), transform().forward()};
    const Vector3 step = path[segment + 1] - path[segment];
    return {path[segment] + step * fraction, step.normalized()};
}

Vector3 Spline::GetPosition(float t) const { return SampleAt(t).position; }

Vector3 Spline::GetDirection(float t) const { return SampleAt(t).direction; }

int Spline::CompareTo(const Spline& other) const { return gameObject().name.compare(other.gameObject().name); }

bool Spline::NameLess(const Ref<Spline>& a, const Ref<Spline>& b) {
    // Two empty Refs compare as equal, which keeps the strict ordering std::sort requires.
    if (!a || !b) return !a && b;
    return a->CompareTo(*b) < 0;
}

}  // namespace engine
