#pragma once
// The GPU side of the renderer, for one graphics context: shader programs, mesh and texture
// copies, and the two ways of drawing (lit mesh instances, and 2D quads for UI and sprites).
// Only the Renderer uses it; nothing here knows about scenes.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/media/Texture2D.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderDevice {
public:
    // One drawn copy of a mesh.
    struct Instance {
        float model[16];
        float color[4];
        float uvTransform[4];  // scale x, y, offset x, y
        float unlit;
        float pad[3];
    };
    // One corner of a 2D quad (or a sprite in the world).
    struct UiVertex {
        float x, y, z;
        float u, v;
        uint8_t rgba[4];
        float mode;  // 0 picture, 1 distance-field text
    };
    struct Lights {
        int count = 0;
        float direction[4][3] = {};  // the way the light travels
        float color[4][3] = {};      // colour x intensity
        float ambient[3] = {0.4f, 0.4f, 0.4f};
    };

    explicit RenderDevice(uint64_t contextId);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool ok() const { return ok_; }
    uint64_t contextId() const { return context_; }

    void BindTarget(unsigned framebuffer, int width, int height);
    void Viewport(int x, int y, int w, int h);
    // Clears inside the current viewport only.
    void Clear(bool color, bool depth, Color background);
    void Scissor(bool on, int x = 0, int y = 0, int w = 0, int h = 0);

    void BeginMeshes(const Matrix4x4& viewProjection, const Lights& lights);
    void DrawMeshes(const MeshPtr& mesh, const TexturePtr& texture, bool mirrored, bool blended,
                    const Instance* instances, int count);

    void BeginUi(const Matrix4x4& mvp, bool depthTest);
    // Triangles (three vertices each) with one texture (none: white).
    void DrawUi(const UiVertex* vertices, int count, const TexturePtr& texture);
    void DrawUiTexture(const UiVertex* vertices, int count, unsigned glTexture);

    // Copies a framebuffer to the window's, scaled to fit.
    void Blit(unsigned from, int fromW, int fromH, int toW, int toH);
    // Reads RGBA rows from the bottom of the bound framebuffer.
    bool ReadPixels(unsigned framebuffer, int x, int y, int w, int h, std::vector<Color32>& out);

    // Drops GPU copies of meshes and textures that nothing else holds any more.
    void Sweep();
    size_t textureCount() const { return textures_.size(); }
    int drawCalls = 0;

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<Texture2D> source;
        unsigned id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    GpuMesh& MeshFor(const MeshPtr& mesh);
    unsigned TextureFor(const TexturePtr& texture);

    uint64_t context_;
    bool ok_ = false;
    unsigned meshProgram_ = 0, uiProgram_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    unsigned white_ = 0;
    struct {
        int viewProj, tex, lightCount, lightDir, lightColor, ambient;
    } mu_{};
    struct {
        int mvp, tex;
    } uu_{};
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture2D*, GpuTexture> textures_;
};

}  // namespace engine
