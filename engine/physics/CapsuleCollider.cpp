/*
 * Models a capsule as a world-space segment with a radius around it. WorldSize, WorldAxis and
 * CenterAt derive that segment from the pose, and the ray, bounds and volume queries are built on
 * it. The ray query tests the two cap spheres and the side between them and keeps the nearest
 * entry.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <limits>

namespace engine {

ENGINE_REGISTER(CapsuleCollider) {
    t.Field("center", &CapsuleCollider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

namespace {
// A direction outside 0 to 2 falls back to the y axis, so indexing by the result stays in range.
int Axis(int direction) { return direction < 0 || direction > 2 ? 1 : direction; }

// Entering distance of a ray into a sphere, or a negative number.
float RaySphere(const Ray& ray, Vector3 c, float r) {
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    float cc = Vector3::Dot(oc, oc) - r * r;
    float disc = b * b - cc;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    // A capsule with no straight part has both ends in one place; returning early avoids dividing
    // by zero.
    if (len2 < 1e-20f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}
}  // namespace

void CapsuleCollider::WorldSize(const ColliderPose& pose, float& worldRadius, float& halfSegment) const {
    int axis = Axis(direction);
    Vector3 s = detail::Abs(pose.scale);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    worldRadius = std::fabs(radius) * across;
    // The clamp turns a height shorter than two radii into a sphere. With radius 0.5, height 2 and
    // scale (2, 3, 1) along y, the radius is 1 and the half segment 3 - 1 = 2.
    halfSegment = std::max(0.0f, std::fabs(height) * s[axis] * 0.5f - worldRadius);
}

Vector3 CapsuleCollider::WorldAxis(const ColliderPose& pose) const {
    Vector3 a;
    a[Axis(direction)] = 1;
    return pose.rotation * a;
}

Vector3 CapsuleCollider::CenterAt(const ColliderPose& pose) const {
    return pose.position + pose.rotation * Vector3::Scale(center, pose.scale);
}

bool CapsuleCollider::RaycastAt(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    float r, half;
    WorldSize(pose, r, half);
    Vector3 c = CenterAt(pose), axis = WorldAxis(pose);
    Vector3 p0 = c - axis * half, p1 = c + axis * half;
    // Without this test, a ray starting in the middle could report the near side of the far cap's
    // sphere, a surface inside the capsule.
    if ((ray.origin - ClosestOnSegment(ray.origin, p0, p1)).sqrMagnitude() < r * r) return false;  // inside

    float best = std::numeric_limits<float>::infinity();
    for (Vector3 cap : {p0, p1}) {
        float t = RaySphere(ray, cap, r);
        if (t >= 0 && t < best) best = t;
    }
    // The side: the ray against the infinite cylinder, kept where it lies between the caps.
    if (half > 0) {
        Vector3 oa = ray.origin - p0;
        Vector3 dPerp = ray.direction - axis * Vector3::Dot(ray.direction, axis);
        Vector3 oPerp = oa - axis * Vector3::Dot(oa, axis);
        float A = Vector3::Dot(dPerp, dPerp);
        // A ray parallel to the axis cannot enter through the side; only the caps count then.
        if (A > 1e-12f) {
            float B = Vector3::Dot(oPerp, dPerp);
            float C = Vector3::Dot(oPerp, oPerp) - r * r;
            float disc = B * B - A * C;
            if (disc >= 0) {
                float t = (-B - std::sqrt(disc)) / A;
                // Measured from p0, so the straight part runs from 0 to 2 * half.
                float along = Vector3::Dot(oa + ray.direction * t, axis);
                if (t >= 0 && along >= 0 && along <= 2 * half && t < best) best = t;
            }
        }
    }
    if (!(best <= maxDistance)) return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    // The direction away from the nearest segment point fits both the caps and the side.
    hit.normal = (hit.point - ClosestOnSegment(hit.point, p0, p1)).normalized();
    hit.triangleIndex = -1;
    return true;
}

void CapsuleCollider::BoundsAt(const ColliderPose& pose, Vector3& min, Vector3& max) const {
    float r, half;
    WorldSize(pose, r, half);
    Vector3 c = CenterAt(pose), axis = WorldAxis(pose) * half;
    Vector3 e(std::fabs(axis.x) + r, std::fabs(axis.y) + r, std::fabs(axis.z) + r);
    min = c - e;
    max = c + e;
}

float CapsuleCollider::VolumeAt(const ColliderPose& pose) const {
    float r, half;
    WorldSize(pose, r, half);
    // A cylinder plus the two half spheres; with half at 0 only the sphere is left.
    return Mathf::PI * r * r * (2 * half) + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace engine
