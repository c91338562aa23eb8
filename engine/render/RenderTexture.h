#pragma once
// A picture that cameras can render into and that ReadPixels can read from once it is the
// active render target. The GPU side is made when it is first drawn into; without a graphics
// context it stays empty and reads give black.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

// An Object, so that a camera's targetTexture (a Ref) reads empty once the target is gone.
class RenderTexture : public Object {
    ENGINE_COMPONENT(RenderTexture, void)

public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    // Makes the GPU side now (needs a graphics context); false without one.
    bool Create();
    bool IsCreated() const;
    void Release();

    // The target ReadPixels reads from; none: the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);

    // GPU side, for the renderer.
    unsigned framebuffer() const { return fbo_; }
    unsigned colorTexture() const { return color_; }
    // Something has been drawn into it since it was made.
    bool drawn = false;

private:
    int width_, height_, depth_;
    unsigned fbo_ = 0, color_ = 0, depthBuffer_ = 0;
    uint64_t context_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
