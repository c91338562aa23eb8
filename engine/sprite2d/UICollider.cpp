#include "engine/sprite2d/UICollider.h"

#include <algorithm>
#include <cmath>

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
}  // namespace

bool UICollider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance) const {
    // Slab test in the box's own space. A zero scale on any axis takes the box out.
    const Vector3 scale = transform().lossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f || std::fabs(scale.z) < 1e-6f) return false;
    Vector3 o = origin, far = origin + direction;
    ToLocal(transform(), o, far);
    const Vector3 d = far - o;  // local units per world unit along the ray
    const Vector3 half = size * 0.5f;
    float tMin = 0, tMax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float lo = center[i] - half[i], hi = center[i] + half[i];
        if (!std::isfinite(o[i]) || !std::isfinite(d[i])) return false;
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        float t1 = (lo - o[i]) / d[i], t2 = (hi - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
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
