#pragma once
// A box: center and size in the transform's local space, scaled by its world scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)

public:
    Vector3 center;
    Vector3 size = Vector3::one();

    Shape shape() const override { return Shape::Box; }
    bool RaycastAt(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void BoundsAt(const ColliderPose& pose, Vector3& min, Vector3& max) const override;
    float VolumeAt(const ColliderPose& pose) const override;
    Vector3 CenterAt(const ColliderPose& pose) const override;
};

}  // namespace engine
