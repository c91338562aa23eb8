#pragma once
// Draws a mesh with a material at its object's transform, for every camera whose culling mask
// holds the object's layer. The renderer reports visibility to the object's components
// (OnWillRenderObject before each draw, OnBecameVisible / OnBecameInvisible on changes).
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer, Component)

public:
    MeshKind mesh = MeshKind::Box;
    std::string meshName;  // used when mesh is Named: assets/meshes/<meshName>.json
    Material material;

    ~MeshRenderer() override;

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
    bool visible_ = false;
    bool seenThisFrame_ = false;
    int liveIndex_ = -1;
    mutable MeshPtr namedMesh_;
    mutable std::string namedMeshFor_;
};

}  // namespace engine
