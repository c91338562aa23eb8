#pragma once
// Draws the frame: every enabled camera in depth order (each into its target texture or the
// screen, with its viewport, clear settings, culling mask and per-layer cull distances), then
// the canvases, then the sprite kit through its cameras, then any added layers, and shows the
// result in the window. Runs in the engine's render step.
//
// Visibility (MeshRenderer::isVisible and the render callbacks) is worked out every frame, with
// or without a graphics context, so headless runs see the same callbacks as windowed ones. GPU
// work happens only while a GraphicsContext exists; until then nothing is drawn and reads of
// the screen are black.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteKitDrawer.h"

namespace engine {

class Camera;

class Renderer : public System {
public:
    // Shading of lit materials: ambient plus up to four directional lights.
    Color ambientLight{0.45f, 0.45f, 0.45f, 1};
    // What a Skybox clear shows.
    Color skyColor{0.55f, 0.72f, 0.90f, 1};
    // Scenes without a light still get a sun from above and in front, so their shapes read.
    bool defaultLightWhenNone = true;
    Vector3 defaultLightDirection = Vector3(0.35f, -0.8f, 0.5f);
    Color defaultLightColor{0.65f, 0.65f, 0.62f, 1};

    // Something else drawn on the screen after the UI kits, in order. The device is empty while
    // no context exists (the layer is still called).
    struct Layer {
        int id = 0;
        int order = 0;
        std::function<void(Renderer&, RenderDevice*)> draw;
    };
    // Returns an id for RemoveLayer.
    int AddLayer(int order, std::function<void(Renderer&, RenderDevice*)> draw);
    void RemoveLayer(int id);

    struct Stats {
        int cameras = 0;  // camera passes drawn
        int objects = 0;  // mesh renderers drawn, over all passes
        int culled = 0;   // mesh renderers a camera left out
        int drawCalls = 0;
        bool gpu = false;  // the frame went to the GPU
    };

    Renderer();
    ~Renderer() override;

    // The renderer of the running engine, or nullptr.
    static Renderer* Current();

    void Render() override;
    // One camera now, into its target texture or the screen (Camera::Render).
    void RenderCamera(Camera& camera);

    RenderDevice* device() const { return device_.get(); }
    const Stats& stats() const { return stats_; }
    // The picture the cameras draw into; it is shown in the window and read by captures.
    RenderTexture* screen() const { return screen_.get(); }
    int screenWidth() const;
    int screenHeight() const;

private:
    struct Item {
        MeshRenderer* renderer;
        MeshPtr mesh;
        const MeshRenderer::Placement* at;  // the renderer's, unchanged until the next gather
        int layer;
        bool transparent;
        const Matrix4x4& world() const { return at->world; }
        Vector3 center() const { return at->center; }
        float radius() const { return at->radius; }
        bool mirrored() const { return at->mirrored; }
    };
    struct Bucket {
        MeshPtr mesh;
        TexturePtr texture;
        bool mirrored;
        std::vector<RenderDevice::Instance> instances;
    };

    bool EnsureDevice();
    void EnsureScreen();
    void Gather();
    Matrix4x4 WorldMatrix(const Transform& t);  // localToWorldMatrix, ancestors composed once a gather
    const MeshRenderer::Placement& Place(MeshRenderer& r, const Transform& t, const Mesh& mesh);
    static bool StillPlaced(const MeshRenderer::Placement& p, const Transform& t, const Mesh& mesh);
    void DrawCamera(Camera& camera);
    void DrawParticles(Camera& camera, Vector3 camPos, Vector3 camFwd);
    RenderDevice::Lights GatherLights() const;
    void UpdateVisibility();
    bool Read(int x, int y, int w, int h, std::vector<Color32>& out);

    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<RenderTexture> screen_;
    std::vector<Item> items_;
    std::vector<std::pair<const Transform*, Matrix4x4>> parentWorlds_;  // this gather's ancestors
    std::vector<Bucket> buckets_;
    std::unordered_map<uint64_t, size_t> bucketIndex_;
    std::vector<std::pair<float, size_t>> transparent_;
    std::vector<Ref<Camera>> cameras_;  // this frame's cameras, in drawing order
    std::vector<size_t> visible_;       // the items a camera pass draws
    std::vector<Layer> layers_;
    CanvasDrawer canvases_;
    SpriteKitDrawer spriteKit_;
    int nextLayerId_ = 1;
    Stats stats_;
};

}  // namespace engine
