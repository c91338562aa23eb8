/*
 * Answers collider queries straight from the vertex and index lists. Rays are tested triangle by
 * triangle in the mesh's local frame, while volume and centre both come from the world box that
 * BoundsAt builds by walking the vertices, so their cost grows with the mesh.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <limits>

namespace engine {

ENGINE_REGISTER(MeshCollider) {
    t.Field("vertices", &MeshCollider::vertices);
    t.Field("triangles", &MeshCollider::triangles);
    t.Field("convex", &MeshCollider::convex);
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // The count marks a changed mesh; writing to the public vectors directly leaves it as it was.
    ++revision_;
}

bool MeshCollider::UsableAt(const ColliderPose& pose) const {
    return !detail::HasZero(pose.scale) && triangles.size() >= 3 && !vertices.empty();
}

bool MeshCollider::RaycastAt(const ColliderPose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Quaternion inv = Quaternion::Inverse(pose.rotation);
    Vector3 s = pose.scale;
    Vector3 o = inv * (ray.origin - pose.position);
    Vector3 d = inv * ray.direction;
    o = Vector3(o.x / s.x, o.y / s.y, o.z / s.z);
    d = Vector3(d.x / s.x, d.y / s.y, d.z / s.z);
    // A mirroring scale turns the winding over.
    float handed = (s.x * s.y * s.z) < 0 ? -1.0f : 1.0f;

    float best = std::numeric_limits<float>::infinity();
    int bestTri = -1;
    Vector3 bestN;
    const int n = static_cast<int>(vertices.size());
    // One or two left-over indices at the end are ignored: with 7 indices, k takes only 0 and 3.
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        int i0 = triangles[k], i1 = triangles[k + 1], i2 = triangles[k + 2];
        // A triangle with an index outside the vertex list is skipped and the rest still count.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        Vector3 a = vertices[i0], e1 = vertices[i1] - a, e2 = vertices[i2] - a;
        Vector3 normal = Vector3::Cross(e1, e2);
        if (Vector3::Dot(d, normal) * handed >= 0) continue;  // back face or edge-on
        Vector3 p = Vector3::Cross(d, e2);
        float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-20f) continue;
        float invDet = 1.0f / det;
        Vector3 tv = o - a;
        // u and v are the hit's weights along e1 and e2; it lies in the triangle when both are at
        // least 0 and their sum is at most 1.
        float u = Vector3::Dot(tv, p) * invDet;
        if (u < 0 || u > 1) continue;
        Vector3 q = Vector3::Cross(tv, e1);
        float v = Vector3::Dot(d, q) * invDet;
        if (v < 0 || u + v > 1) continue;
        // The direction was scaled but not normalized, so t can be compared with maxDistance as it
        // is.
        float t = Vector3::Dot(e2, q) * invDet;
        if (t >= 0 && t < best) {
            best = t;
            // Skipped triangles count too, so the number matches the position in the index list: k
            // = 6 is triangle 2.
            bestTri = static_cast<int>(k / 3);
            bestN = normal;
        }
    }
    if (bestTri < 0 || best > maxDistance) return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = (pose.rotation * Vector3(bestN.x / s.x, bestN.y / s.y, bestN.z / s.z)).normalized() * handed;
    hit.triangleIndex = bestTri;
    return true;
}

void MeshCollider::BoundsAt(const ColliderPose& pose, Vector3& min, Vector3& max) const {
    float inf = std::numeric_limits<float>::infinity();
    min = Vector3(inf, inf, inf);
    max = Vector3(-inf, -inf, -inf);
    for (const Vector3& v : vertices) {
        Vector3 w = pose.position + pose.rotation * Vector3::Scale(v, pose.scale);
        min = Vector3::Min(min, w);
        max = Vector3::Max(max, w);
    }
    // With no vertices the box would stay inverted at infinity, so it shrinks to the pose's
    // position.
    if (vertices.empty()) min = max = pose.position;
}

// This is the volume of the world box, so it changes with rotation, and a flat mesh lying square
// to a world axis gives 0.
float MeshCollider::VolumeAt(const ColliderPose& pose) const {
    Vector3 mn, mx;
    BoundsAt(pose, mn, mx);
    Vector3 e = mx - mn;
    return e.x * e.y * e.z;
}

Vector3 MeshCollider::CenterAt(const ColliderPose& pose) const {
    Vector3 mn, mx;
    BoundsAt(pose, mn, mx);
    return (mn + mx) * 0.5f;
}

}  // namespace engine
