#pragma once
// Collects UI triangles and hands them to the device in as few draws as the textures and clip
// rectangles allow. Points are given in an object's own space with the matrix that places them
// in the world; the batch's projection takes the world to the screen.
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/media/Texture2D.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/UiGeometry.h"

namespace engine {

class UiBatch {
public:
    enum Mode { Picture = 0, DistanceText = 1 };

    explicit UiBatch(RenderDevice& device) : device_(device) {}
    ~UiBatch() { Flush(); }

    void Begin(const Matrix4x4& projection);
    // Clip rectangle in target pixels; off: no clipping.
    void SetClip(bool on, const Rect& pixels = Rect());
    void Add(const TexturePtr& texture, Mode mode, const std::vector<UiPoint>& triangles, const Matrix4x4& toWorld,
             Color color);
    void Flush();
    int triangles() const { return triangles_; }

private:
    RenderDevice& device_;
    std::vector<RenderDevice::UiVertex> vertices_;
    TexturePtr texture_;
    bool clip_ = false;
    Rect clipRect_;
    int triangles_ = 0;
};

}  // namespace engine
