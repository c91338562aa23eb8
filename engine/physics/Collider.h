#pragma once
// Base of the collider components. A collider belongs to the nearest enabled Rigidbody on its
// object or above it (then it moves with that body as one of its parts), else it is static.
// Sizes follow the transform's world scale; a scale of 0 on any axis takes the collider out.
#include "engine/core/Component.h"
#include "engine/core/math/Ray.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;

namespace detail {
// Shared by the shapes: a ray in a box's local frame (slab test) and the scale helpers.
bool RayBox(Vector3 localOrigin, Vector3 localDir, Vector3 halfExtents, float maxT, float& t, Vector3& localNormal);
float MaxAbs(Vector3 v);
Vector3 Abs(Vector3 v);
bool HasZero(Vector3 v);
}  // namespace detail

// Where a collider's transform is in the world: position, rotation and world scale.
struct ColliderPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
};

class Collider : public Component {
    ENGINE_COMPONENT(Collider, Component)

public:
    enum class Shape { Box, Sphere, Capsule, Mesh };

    bool isTrigger = false;  // reports overlaps, never pushes
    PhysicMaterial material;

    ~Collider() override;

    // The body this collider moves with (the nearest enabled one on the object or a parent).
    Ref<Rigidbody> attachedRigidbody() const;

    // A ray against this collider alone, where it is now. A ray that starts inside misses it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    ColliderPose WorldPose() const;

    // Shape hooks used by the physics world.
    virtual Shape shape() const = 0;
    virtual bool RaycastAt(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual void BoundsAt(const ColliderPose& pose, Vector3& min, Vector3& max) const = 0;
    // Volume in world units at the pose; weighs the parts of a body for its centre of mass.
    virtual float VolumeAt(const ColliderPose& pose) const = 0;
    // False when the collider takes no part at this pose (a zero scale axis, an empty mesh).
    virtual bool UsableAt(const ColliderPose& pose) const { return !detail::HasZero(pose.scale); }
    // The shape's centre in world space at the pose.
    virtual Vector3 CenterAt(const ColliderPose& pose) const { return pose.position; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
