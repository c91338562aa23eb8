#pragma once
// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z). Height counts the caps; the
// radius follows the larger scale of the two other axes, the height the scale of its own axis.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, Collider)

public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    // World radius and the half length of the segment between the cap centres.
    void WorldSize(const ColliderPose& pose, float& worldRadius, float& halfSegment) const;
    Vector3 WorldAxis(const ColliderPose& pose) const;

    Shape shape() const override { return Shape::Capsule; }
    bool RaycastAt(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void BoundsAt(const ColliderPose& pose, Vector3& min, Vector3& max) const override;
    float VolumeAt(const ColliderPose& pose) const override;
    Vector3 CenterAt(const ColliderPose& pose) const override;
};

}  // namespace engine
