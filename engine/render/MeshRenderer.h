#pragma once
// Draws a mesh with a material at its object's transform, for every camera whose culling mask
// holds the object's layer. The renderer reports visibility to the object's components
// (OnWillRenderObject before each draw, OnBecameVisible / OnBecameInvisible on changes).
//
// Materials: `material` is the renderer's own. With a `sharedMaterial` set the renderer draws
// that one instead, until GetMaterialInstance makes its own copy (an instance); setting a shared
// material again drops the instance, so renderers fading one by one can share again afterwards.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer, Component)

public:
    MeshKind mesh = MeshKind::Box;
    std::string meshName;  // used when mesh is Named: assets/meshes/<meshName>.json
    Material material;          // the renderer's own; drawn while no shared material is in use
    MaterialPtr sharedMaterial;  // set in asset files by name (assets/materials)
    bool ownMaterial = false;    // draws `material` although a shared one is set (an instance)
    // Shared material slots after the first (sharedMaterial), one per further sub-mesh. Ours
    // draws a mesh whole with the first slot's material.
    std::vector<MaterialPtr> moreSharedMaterials;

    ~MeshRenderer() override;

    // What the renderer draws now: its own material, or the shared one.
    const Material& drawnMaterial() const { return usesSharedMaterial() ? *sharedMaterial : material; }
    bool usesSharedMaterial() const { return sharedMaterial && !ownMaterial; }
    // The renderer's own material; the first call while sharing copies the shared one into it.
    Material& GetMaterialInstance();
    // Draws `shared` again (an empty one: the renderer's own material), dropping any instance.
    void SetSharedMaterial(MaterialPtr shared);
    // All shared material slots: sharedMaterial (empty when the renderer draws its own), then
    // moreSharedMaterials. Setting them keeps an instance when the first slot stays the same.
    std::vector<MaterialPtr> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<MaterialPtr>& slots);

    // The mesh drawn: the built-in shape, or the named one (empty when it cannot be loaded).
    MeshPtr GetMesh() const;
    // World-space box around the mesh as placed now.
    Bounds bounds() const;
    // Drawn by at least one camera in the last rendered frame.
    bool isVisible() const { return visible_; }

    // Enabled renderers on active objects, in no particular order.
    static const std::vector<MeshRenderer*>& Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    void Unlist();
    // Where the last gather placed the mesh, with the local poses of every transform from the
    // renderer's up to its root as they were then: while they and the mesh's box read the same,
    // bit for bit, the placement is the same and is not worked out again.
    struct PoseLink {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct Placement {
        bool placed = false;
        std::vector<PoseLink> chain;
        Bounds meshBounds;  // the mesh's own box
        Matrix4x4 world;
        Vector3 center;
        float radius = 0;
        bool mirrored = false;
    };
    Placement placed_;
    bool visible_ = false;
    bool seenThisFrame_ = false;
    int liveIndex_ = -1;
    mutable MeshPtr namedMesh_;
    mutable std::string namedMeshFor_;
};

}  // namespace engine
