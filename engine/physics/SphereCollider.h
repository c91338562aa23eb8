#pragma once
// A sphere: its radius grows with the largest axis of the world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, Collider)

public:
    Vector3 center;
    float radius = 0.5f;

    float WorldRadius(const ColliderPose& pose) const { return radius * detail::MaxAbs(pose.scale); }

    Shape shape() const override { return Shape::Sphere; }
    bool RaycastAt(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void BoundsAt(const ColliderPose& pose, Vector3& min, Vector3& max) const override;
    float VolumeAt(const ColliderPose& pose) const override;
    Vector3 CenterAt(const ColliderPose& pose) const override;
};

}  // namespace engine
