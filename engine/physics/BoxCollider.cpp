/*
 * Answers ray, bounds, volume and centre queries for a box at a given pose. The ray is moved into
 * the box's local frame for detail::RayBox and the hit is carried back to world space, while the
 * bounds are built around CenterAt.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(BoxCollider) {
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

Vector3 BoxCollider::CenterAt(const ColliderPose& pose) const {
    return pose.position + pose.rotation * Vector3::Scale(center, pose.scale);
}

bool BoxCollider::RaycastAt(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Work in the box's scaled local frame; the ray parameter stays the world distance.
    Quaternion inv = Quaternion::Inverse(pose.rotation);
    Vector3 s = pose.scale;
    Vector3 o = inv * (ray.origin - pose.position);
    Vector3 d = inv * ray.direction;
    // Dividing the direction by the scale without normalizing it keeps t unchanged. With size 2,
    // scale 3 and a ray from x = -10 along +x, o is -10/3, d is 1/3 and h is 1, so t is 7, which
    // meets the world face at -3. No scale axis may be 0.
    o = Vector3(o.x / s.x, o.y / s.y, o.z / s.z) - center;
    d = Vector3(d.x / s.x, d.y / s.y, d.z / s.z);
    Vector3 h = detail::Abs(size) * 0.5f;
    float t;
    Vector3 n;
    if (!detail::RayBox(o, d, h, maxDistance, t, n)) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    // Dividing by the signed scale flips the normal on a mirrored axis: with s.x = -2, local +x
    // comes out as the box's -x direction.
    hit.normal = (pose.rotation * Vector3(n.x / s.x, n.y / s.y, n.z / s.z)).normalized();
    hit.triangleIndex = -1;
    return true;
}

void BoxCollider::BoundsAt(const ColliderPose& pose, Vector3& min, Vector3& max) const {
    Vector3 h = Vector3::Scale(detail::Abs(size), detail::Abs(pose.scale)) * 0.5f;
    Vector3 c = CenterAt(pose);
    Vector3 ax = pose.rotation * Vector3::right(), ay = pose.rotation * Vector3::up(),
            az = pose.rotation * Vector3::forward();
    // Each world extent sums the reach of the three rotated half axes: a box of half size 1 turned
    // 45 degrees about z reaches 1.414 along x.
    Vector3 e(std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
              std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
              std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z);
    min = c - e;
    max = c + e;
}

float BoxCollider::VolumeAt(const ColliderPose& pose) const {
    Vector3 s = Vector3::Scale(detail::Abs(size), detail::Abs(pose.scale));
    return s.x * s.y * s.z;
}

}  // namespace engine
