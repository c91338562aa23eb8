/*
 * Turns a mesh name in an asset file into a mesh object and registers the filter's one field.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Log.h"

namespace engine {

void Serde<MeshPtr>::Read(const Json& in, MeshPtr& v, ReadContext& ctx) {
    if (in.is_null()) {
        v = nullptr;
        return;
    }
    if (!in.is_string()) return;
    const std::string name = in.get<std::string>();
    for (auto& [kindName, kind] : EnumEntries<MeshKind>()) {
        // Null for Named, so the text "Named" matches no shape here and goes on to Load as a mesh
        // name.
        MeshPtr builtin = Meshes::Builtin(kind);
        if (builtin && (builtin->name == name || kindName == name)) {
            v = builtin;
            return;
        }
    }
    v = Meshes::Load(name);
    if (!v) Log::Error("No mesh \"" + name + "\" for " + ctx.where);
}

ENGINE_REGISTER(MeshFilter) { t.Field("sharedMesh", &MeshFilter::sharedMesh); }

}  // namespace engine
