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

bool UICollider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance) const {
    // Slab test in the box's own space. A zero scale on any axis takes the box out.
    const Vector3 scale = transform().lossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f || std::fabs(scale.z) < 1e-6f) return false;
    const Vector3 o = transform().InverseTransformPoint(origin);
    const Vector3 far = transform().InverseTransformPoint(origin + direction);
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
