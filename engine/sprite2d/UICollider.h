#pragma once
// A box in an object's own space that the sprite kit's pointer rays hit (the kit's colliders
// are its own, not physics bodies). An enabled collider on an active object takes part; the
// nearest hit along the ray wins, so a screen-wide box in front of buttons swallows taps.
// A zero scale on any axis of the object takes the collider out.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

namespace engine {

class SpriteCamera;

class UICollider : public Component {
    ENGINE_COMPONENT(UICollider, Component)

public:
    Vector3 center;
    Vector3 size{1, 1, 0.2f};

    // Distance along a ray from origin in direction (unit) to the box, if hit within maxDistance.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance) const;
    // The ray of a camera through a screen point.
    bool RaycastFromScreen(const SpriteCamera& camera, Vector2 screenPoint, float maxDistance, float& distance) const;
    // World centre of the box.
    Vector3 worldCenter() const { return transform().TransformPoint(center); }

private:
    // The last ray's answer with all it was worked out from: the ray, the box and the local
    // poses from this object up to its root. A held pointer asks the same every frame; while
    // every input reads the same, bit for bit, so does the answer.
    struct PoseLink {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct LastRay {
        bool valid = false;
        Vector3 origin, direction, center, size;
        float maxDistance = 0;
        std::vector<PoseLink> chain;
        bool hit = false;
        float distance = 0;
    };
    bool SameRay(const Vector3& origin, const Vector3& direction, float maxDistance) const;
    bool Cast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance) const;
    mutable LastRay last_;
};

}  // namespace engine
