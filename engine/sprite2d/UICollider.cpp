/*
 * Tests a ray against an oriented box and remembers the last answer. Raycast asks SameRay whether
 * the ray, the box and the transforms up to the root match the record in last_; if not, Cast works
 * out the result and the record is rewritten. Anything new that affects Cast must also be stored
 * and compared there, or a stale answer is returned.
 */
#include "engine/sprite2d/UICollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/Serde.h"
#include "engine/sprite2d/SpriteCamera.h"

namespace engine {

ENGINE_REGISTER(UICollider) {
    t.Field("center", &UICollider::center);
    t.Field("size", &UICollider::size);
}

namespace {
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// Transform::InverseTransformPoint of two points with one walk up the hierarchy: the same
// arithmetic per point, from the root down, with each level's inverse rotation found once.
void ToLocal(const Transform& t, Vector3& a, Vector3& b) {
    if (Transform* p = t.parent()) ToLocal(*p, a, b);
    const Quaternion inverse = Quaternion::Inverse(t.localRotation());
    const Vector3 position = t.localPosition(), scale = t.localScale();
    for (Vector3* v : {&a, &b}) {
        const Vector3 l = inverse * (*v - position);
        *v = Vector3(SafeDiv(l.x, scale.x), SafeDiv(l.y, scale.y), SafeDiv(l.z, scale.z));
    }
}
// Compares bytes, not values: 0 and -0 count as different, which costs only a fresh cast, and an
// identical NaN counts as the same.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

bool UICollider::SameRay(const Vector3& origin, const Vector3& direction, float maxDistance) const {
    const LastRay& l = last_;
    if (!l.valid || !SameBits(l.origin, origin) || !SameBits(l.direction, direction) ||
        !SameBits(l.maxDistance, maxDistance) || !SameBits(l.center, center) || !SameBits(l.size, size))
        return false;
    size_t i = 0;
    for (const Transform* x = &transform(); x; x = x->parent(), ++i) {
        // Catches a changed parent or a deeper chain; the stored pointers are compared, not
        // followed.
        if (i == l.chain.size() || l.chain[i].transform != x) return false;
        const Vector3 position = x->localPosition(), scale = x->localScale();
        const Quaternion rotation = x->localRotation();
        if (!SameBits(l.chain[i].position, position) || !SameBits(l.chain[i].rotation, rotation) ||
            !SameBits(l.chain[i].scale, scale))
            return false;
    }
    // Stopping short of the recorded length means the chain has lost an ancestor.
    return i == l.chain.size();
}

bool UICollider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance) const {
    if (!SameRay(origin, direction, maxDistance)) {
        LastRay& l = last_;
        // Stays false during the rewrite, so an exception midway cannot leave a half-updated
        // record in use.
        l.valid = false;
        l.hit = Cast(origin, direction, maxDistance, l.distance);
        l.origin = origin;
        l.direction = direction;
        l.maxDistance = maxDistance;
        l.center = center;
        l.size = size;
        l.chain.clear();
        for (const Transform* x = &transform(); x; x = x->parent())
            l.chain.push_back({x, x->localPosition(), x->localRotation(), x->localScale()});
        l.valid = true;
    }
    // On a miss the caller's distance is left as it was.
    if (last_.hit) distance = last_.distance;
    return last_.hit;
}

bool UICollider::Cast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance) const {
    // Slab test in the box's own space. A zero scale on any axis takes the box out.
    const Vector3 scale = transform().lossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f || std::fabs(scale.z) < 1e-6f) return false;
    // Moving a second point, not the direction, lets translation cancel in the subtraction and
    // keeps t in world units: with x scale 2, a unit x direction gives d.x 0.5, so a face 1.5
    // local units away is reached at 3.
    Vector3 o = origin, far = origin + direction;
    ToLocal(transform(), o, far);
    const Vector3 d = far - o;  // local units per world unit along the ray
    const Vector3 half = size * 0.5f;
    float tMin = 0, tMax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float lo = center[i] - half[i], hi = center[i] + half[i];
        if (!std::isfinite(o[i]) || !std::isfinite(d[i])) return false;
        // A ray parallel to this pair of faces has no usable crossing to divide for; it passes
        // only if it starts between them.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        float t1 = (lo - o[i]) / d[i], t2 = (hi - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // tMin begins at 0, so a ray starting inside the box reports distance 0 and a box wholly
        // behind it is missed.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

bool UICollider::RaycastFromScreen(const SpriteCamera& camera, Vector2 screen, float maxDistance,
                                   float& distance) const {
    return Raycast(camera.ScreenToWorldPoint(screen), camera.forward(), maxDistance, distance);
}

}  // namespace engine
