#pragma once
// Texture functions of the screenshots: the output size fitted to the screen, bilinear scaling,
// the logo blend by anchor and plain texture creation. Copies carry no mip levels.
#include "engine/core/math/Math.h"
#include "engine/media/Texture2D.h"
#include "screenshot/LogoAnchor.h"

class TextureUtility {
public:
    // The screen's size scaled down in steps of 0.05 when the wanted larger side is below the
    // screen's larger side, each side cut to a multiple of 8; single precision throughout.
    static engine::Vector2 GetFitScreenshotSize(engine::Vector2 wanted);
    // Pixel (x, y) of the copy is the source read at (x / width, y / height), clamped at the edges.
    static engine::TexturePtr ScaleTexture(const engine::Texture2D& source, int width, int height);
    static engine::TexturePtr ScaleTexture(const engine::Texture2D& source, engine::Vector2 size);
    // The source itself without a logo; otherwise a new texture with the logo blended in at the
    // anchor, flush against the edges. Logo pixels outside the picture are left out.
    static engine::TexturePtr CombineTexture(const engine::TexturePtr& source, const engine::Texture2D* logo,
                                             LogoAnchor anchor, float alpha);
    // Where the logo's lower-left pixel lands on a bw x bh picture.
    static void LogoOrigin(int bw, int bh, int sw, int sh, LogoAnchor anchor, int& x, int& y);
    static engine::TexturePtr CreateTexture(int width, int height, engine::TextureFormat format, bool mipChain);
    static engine::TexturePtr CreateColorTexture(engine::Color color, int width, int height);
    static engine::TexturePtr CreateColorTexture(engine::Color color, engine::Vector2 size);
    static engine::TexturePtr InstanceTexture(const engine::Texture2D& source);
};
