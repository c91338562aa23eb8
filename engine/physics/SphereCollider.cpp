/*
 * Answers ray, bounds and volume queries for a sphere analytically from a given pose, without
 * asking Bullet; each query takes the absolute world radius, so a negative one acts as its
 * positive size.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(SphereCollider) {
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

Vector3 SphereCollider::CenterAt(const ColliderPose& pose) const {
    return pose.position + pose.rotation * Vector3::Scale(center, pose.scale);
}

bool SphereCollider::RaycastAt(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = CenterAt(pose);
    float r = std::fabs(WorldRadius(pose));
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    // Quadratic for a unit-length direction. From 5 units before a unit sphere: b = -5, cc = 24,
    // disc = 1, so t = 4.
    float cc = Vector3::Dot(oc, oc) - r * r;
    if (cc < 0) return false;  // starts inside
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    // A negative t means the sphere lies behind the origin.
    if (t < 0 || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).normalized();
    hit.triangleIndex = -1;
    return true;
}

void SphereCollider::BoundsAt(const ColliderPose& pose, Vector3& min, Vector3& max) const {
    Vector3 c = CenterAt(pose);
    float r = std::fabs(WorldRadius(pose));
    min = c - Vector3(r, r, r);
    max = c + Vector3(r, r, r);
}

float SphereCollider::VolumeAt(const ColliderPose& pose) const {
    float r = std::fabs(WorldRadius(pose));
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace engine
