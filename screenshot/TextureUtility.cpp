/*
 * Works out capture sizes and builds new textures from pixel arrays. The scaling, blending, colour
 * and copy functions share one path: CreateTexture, then SetPixels32, then Apply. Source pixels
 * are read and not written, but CombineTexture hands back its source itself when there is no logo,
 * so its result may be shared with the caller.
 */
#include "screenshot/TextureUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/media/TextureSampling.h"

using namespace engine;

Vector2 TextureUtility::GetFitScreenshotSize(Vector2 wanted) {
    // Kept in float on purpose: 0.6f / 0.05f is 12 where double arithmetic gives 11.999...
    const float m = std::max(wanted.x, wanted.y);
    const float W = static_cast<float>(App::screenWidth()), H = static_cast<float>(App::screenHeight());
    const float M = std::max(W, H);
    float w = W, h = H;
    if (m < M) {
        // With a 1920 x 1080 screen and a wanted side of 1280, 13.33 steps are cut to 13, so the
        // factor is 0.65 and the size 1248 x 702. Cutting to multiples of 8 then gives 1248 x 696.
        // A wanted side at or above the screen's skips this, so nothing is scaled up.
        const float steps = m / M / 0.05f;
        const float f = std::trunc(steps) * 0.05f;
        w = f * W;
        h = f * H;
    }
    w = std::trunc(w * 0.125f) * 8.0f;
    h = std::trunc(h * 0.125f) * 8.0f;
    Log::Info("Screen Size (" + text::Float(W) + ", " + text::Float(H) + "), Target Size (" + text::Float(w) + ", " +
              text::Float(h) + ")");
    return {w, h};
}

TexturePtr TextureUtility::ScaleTexture(const Texture2D& source, int width, int height) {
    auto out = CreateTexture(width, height, source.format(), false);
    // The size is read back from the new texture, so the number of pixels matches what it holds.
    out->SetPixels32(TextureSampling::ResizeBilinear(source, out->width(), out->height()));
    out->Apply();
    return out;
}

TexturePtr TextureUtility::ScaleTexture(const Texture2D& source, Vector2 size) {
    return ScaleTexture(source, static_cast<int>(size.x), static_cast<int>(size.y));
}

void TextureUtility::LogoOrigin(int bw, int bh, int sw, int sh, LogoAnchor anchor, int& x, int& y) {
    // The anchor's value is read as a cell of a 3 x 3 grid counted from the top left, so the
    // enum's order matters: 5 is column 2, row 1, the middle of the right edge.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    x = column == 0 ? 0 : column == 1 ? (bw - sw) / 2 : bw - sw;
    // Rows of pixels count upward from the bottom, so the top row of anchors gets the largest y.
    y = row == 0 ? bh - sh : row == 1 ? (bh - sh) / 2 : 0;
}

TexturePtr TextureUtility::CombineTexture(const TexturePtr& source, const Texture2D* logo, LogoAnchor anchor,
                                          float alpha) {
    if (!logo || !source) return source;
    const int bw = source->width(), bh = source->height(), sw = logo->width(), sh = logo->height();
    std::vector<Color32> px = source->GetPixels32();
    const std::vector<Color32>& lp = logo->GetPixels32();
    const bool logoOpaque = logo->format() == TextureFormat::RGB24;
    int ox = 0, oy = 0;
    LogoOrigin(bw, bh, sw, sh, anchor, ox, oy);
    // Only the logo's pixels that land on the picture: a larger logo is cut at the edges.
    const int x0 = std::max(0, -ox), x1 = std::min(sw, bw - ox);
    // A logo larger than the picture has a negative origin: 140 wide, centred on 100, it starts at
    // -20, and columns 20 to 119 of it are drawn.
    const int y0 = std::max(0, -oy), y1 = std::min(sh, bh - oy);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32& l = lp[static_cast<size_t>(y) * sw + x];
            Color32& s = px[static_cast<size_t>(oy + y) * bw + ox + x];
            // An RGB24 logo counts as fully opaque, whatever alpha its pixels report.
            const float a = (logoOpaque ? 1.0f : static_cast<float>(l.a) / 255.0f) * alpha;
            auto mix = [a](uint8_t sv, uint8_t lv) {
                const float v = static_cast<float>(sv) / 255.0f * (1 - a) + static_cast<float>(lv) / 255.0f * a;
                // An alpha argument outside 0 to 1 can push the blend out of range; without the
                // clamp the cast to a byte would wrap.
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            // The picture keeps its own alpha; the logo's alpha serves only as blend weight.
            s = Color32(mix(s.r, l.r), mix(s.g, l.g), mix(s.b, l.b), s.a);
        }
    auto out = CreateTexture(bw, bh, source->format(), false);
    out->SetPixels32(px);
    out->Apply();
    return out;
}

TexturePtr TextureUtility::CreateTexture(int width, int height, TextureFormat format, bool mipChain) {
    return std::make_shared<Texture2D>(width, height, format, mipChain);
}

TexturePtr TextureUtility::CreateColorTexture(Color color, int width, int height) {
    auto out = CreateTexture(width, height, TextureFormat::RGB24, false);
    Color32 c(color);
    c.a = 255;
    // Widening before the multiplication keeps the pixel count from overflowing int.
    out->SetPixels32(std::vector<Color32>(static_cast<size_t>(out->width()) * out->height(), c));
    out->Apply();
    return out;
}

TexturePtr TextureUtility::CreateColorTexture(Color color, Vector2 size) {
    return CreateColorTexture(color, static_cast<int>(size.x), static_cast<int>(size.y));
}

TexturePtr TextureUtility::InstanceTexture(const Texture2D& source) {
    auto out = CreateTexture(source.width(), source.height(), source.format(), false);
    out->SetPixels32(source.GetPixels32());
    out->Apply();
    return out;
}
