/*
 * Chooses which material and mesh a renderer uses, and keeps the list of enabled renderers. A
 * shared material is drawn until the first GetMaterialInstance copies it, and setting a shared one
 * goes back to sharing, with ownMaterial as the switch between the two. A named mesh is resolved
 * on demand by GetMesh and remembered, and bounds builds on that. Enabling adds the renderer to
 * the list, while disabling and destruction both take it off through Unlist.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/PropTween.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("meshName", &MeshRenderer::meshName);
    t.Field("material", &MeshRenderer::material);
    t.Field("sharedMaterial", &MeshRenderer::sharedMaterial);
    t.Field("ownMaterial", &MeshRenderer::ownMaterial);
    t.Field("moreSharedMaterials", &MeshRenderer::moreSharedMaterials);
}

std::vector<MaterialPtr> MeshRenderer::sharedMaterials() const {
    std::vector<MaterialPtr> slots{sharedMaterial};
    slots.insert(slots.end(), moreSharedMaterials.begin(), moreSharedMaterials.end());
    return slots;
}

void MeshRenderer::SetSharedMaterials(const std::vector<MaterialPtr>& slots) {
    MaterialPtr first = slots.empty() ? nullptr : slots.front();
    if (first != sharedMaterial) SetSharedMaterial(first);
    // With no slots, begin() + 1 would pass the end, so an empty range is assigned.
    moreSharedMaterials.assign(slots.empty() ? slots.end() : slots.begin() + 1, slots.end());
}

namespace {
// The material's colour as a tween property; channels may pass 1 (a flash added to a grey).
[[maybe_unused]] const bool propertiesRegistered = [] {
    // Reading takes the drawn colour without a copy; the first write makes an instance, so a tween
    // leaves other renderers of the shared material unchanged.
    TweenProperties::Register<MeshRenderer, Color>(
        "color", [](MeshRenderer& r) { return r.drawnMaterial().color; },
        [](MeshRenderer& r, const Color& c) { r.GetMaterialInstance().color = c; });
    return true;
}();

std::vector<MeshRenderer*>& LiveMeshRenderers() {
    static std::vector<MeshRenderer*> live;
    return live;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Live() { return LiveMeshRenderers(); }

MeshRenderer::~MeshRenderer() { Unlist(); }

void MeshRenderer::OnEnable() {
    if (liveIndex_ >= 0) return;
    liveIndex_ = static_cast<int>(LiveMeshRenderers().size());
    LiveMeshRenderers().push_back(this);
}

void MeshRenderer::OnDisable() {
    Unlist();
    visible_ = false;
}

void MeshRenderer::Unlist() {
    if (liveIndex_ < 0) return;
    auto& live = LiveMeshRenderers();
    MeshRenderer* last = live.back();
    live[static_cast<size_t>(liveIndex_)] = last;
    last->liveIndex_ = liveIndex_;
    live.pop_back();
    liveIndex_ = -1;
}

Material& MeshRenderer::GetMaterialInstance() {
    // Once ownMaterial is set, later calls skip the copy and so keep the changes made to the
    // instance.
    if (sharedMaterial && !ownMaterial) {
        material = *sharedMaterial;
        ownMaterial = true;
    }
    return material;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr shared) {
    sharedMaterial = std::move(shared);
    ownMaterial = false;
}

MeshPtr MeshRenderer::GetMesh() const {
    if (mesh != MeshKind::Named) return Meshes::Builtin(mesh);
    // A missing mesh is looked for again only when the name changes.
    if (namedMeshFor_ != meshName || (!namedMesh_ && namedMeshFor_.empty())) {
        // A found mesh is held until the name changes, even after Meshes::Clear.
        namedMesh_ = Meshes::Load(meshName);
        namedMeshFor_ = meshName;
    }
    return namedMesh_;
}

Bounds MeshRenderer::bounds() const {
    MeshPtr m = GetMesh();
    // Without a mesh the box has no size but still sits at the object's position.
    if (!m) return Bounds(transform().position(), Vector3::zero());
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
