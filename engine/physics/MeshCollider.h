#pragma once
// A triangle mesh given as local vertices and index triples (clockwise seen from the front).
// Rays hit front faces only. On a moving body, or when convex is set, it collides as the
// convex hull of its vertices; a static one collides triangle by triangle.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider, Collider)

public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    bool convex = false;

    // Replaces the mesh; the world picks it up in the next physics step.
    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
    int revision() const { return revision_; }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    Shape shape() const override { return Shape::Mesh; }
    bool RaycastAt(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void BoundsAt(const ColliderPose& pose, Vector3& min, Vector3& max) const override;
    float VolumeAt(const ColliderPose& pose) const override;
    Vector3 CenterAt(const ColliderPose& pose) const override;
    bool UsableAt(const ColliderPose& pose) const override;

private:
    int revision_ = 0;
};

}  // namespace engine
