#pragma once
// Triangle meshes: the built-in shapes (sizes as the scenes expect them) and named meshes read
// from assets/meshes/<name>.json. Front faces wind clockwise as seen from outside.
//
// Named mesh file:
//   { "vertices": [[x, y, z], ...], "triangles": [i0, i1, i2, ...],
//     "normals": [[x, y, z], ...], "uv": [[u, v], ...] }      // normals and uv optional
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

// Box: 1 x 1 x 1. Plane: 10 x 10 on x/z facing +y. Quad: 1 x 1 on x/y facing -z. Sphere: radius
// 0.5. Cylinder and Capsule: radius 0.5, height 2 along y. All centred on the origin.
enum class MeshKind { Box, Plane, Quad, Sphere, Cylinder, Capsule, Named };

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    // Parts of the triangle list meant for separate material slots (a file's "subMeshCount");
    // drawing takes the mesh whole.
    int subMeshCount = 1;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    // Turns every triangle whose winding disagrees with its vertices' normals.
    void FixWinding();
    // Checks index ranges and array sizes; describes the first problem found.
    bool Validate(std::string* problem = nullptr) const;

private:
    Bounds bounds_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

class Meshes {
public:
    // The built-in shape; the same object every time.
    static MeshPtr Builtin(MeshKind kind);
    // assets/meshes/<name>.json, loaded once. Empty and an error line when missing or malformed.
    static MeshPtr Load(const std::string& name);
    static void Register(const std::string& name, MeshPtr mesh);
    static void Clear();  // forgets loaded and registered named meshes
};

}  // namespace engine

ENGINE_ENUM(engine::MeshKind, {"Box", engine::MeshKind::Box}, {"Plane", engine::MeshKind::Plane},
            {"Quad", engine::MeshKind::Quad}, {"Sphere", engine::MeshKind::Sphere},
            {"Cylinder", engine::MeshKind::Cylinder}, {"Capsule", engine::MeshKind::Capsule},
            {"Named", engine::MeshKind::Named})
