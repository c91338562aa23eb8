#pragma once
// A box in an object's own space that the sprite kit's pointer rays hit (the kit's colliders
// are its own, not physics bodies). An enabled collider on an active object takes part; the
// nearest hit along the ray wins, so a screen-wide box in front of buttons swallows taps.
// A zero scale on any axis of the object takes the collider out.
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
};

}  // namespace engine
