#pragma once
// Holds a mesh by identity for tools that sort objects by the mesh they carry: a built-in shape
// or a named mesh, the same object for the same name. Asset files give the mesh's name ("Box",
// "Sphere", ... for the built-in shapes). The renderer draws its own `mesh` setting.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, Component)

public:
    MeshPtr sharedMesh;
};

// A mesh field in an asset file: its name; a built-in shape's mesh or kind name ("Cube", "Box")
// first, else a named mesh.
template <>
struct Serde<MeshPtr> {
    static void Write(const MeshPtr& v, Json& out, WriteContext&) { out = v ? Json(v->name) : Json(); }
    static void Read(const Json& in, MeshPtr& v, ReadContext& ctx);
};

}  // namespace engine
