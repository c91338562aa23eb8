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

    // The projection takes the world to clip space over a target of the given pixel size.
    void Begin(const Matrix4x4& projection, int targetWidth = 0, int targetHeight = 0);
    // Target pixels per unit of an object's own y axis where toWorld places it; 0 when the
    // target size is unknown. Text uses it to rasterise small glyphs at the size they show.
    float PixelsPerUnit(const Matrix4x4& toWorld) const;
    // The shift in the object's own units that puts its point `local` on a target pixel corner,
    // so glyphs rasterised at their drawn size are not smeared over two pixels; zero when the
    // target size is unknown.
    Vector2 PixelSnap(const Matrix4x4& toWorld, Vector2 local) const;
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
    Matrix4x4 projection_;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool clip_ = false;
    Rect clipRect_;
    int triangles_ = 0;
};

}  // namespace engine
