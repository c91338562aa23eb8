/*
 * Turns each coordinate into two neighbouring pixel positions and a weight, then blends the four
 * pixels where the two axes cross, channel by channel. Single reads and resizing share that path;
 * resizing only reuses the column positions for every row. Pixels are taken straight from the
 * source's array, so the clamping done per axis is what keeps the indices inside it.
 */
#include "engine/media/TextureSampling.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Integer positions and weights of one axis for a coordinate in 0..1.
struct Axis {
    int i0, i1;
    float t;
};

// With size 4, coord 0.5 gives f = 1.5, so pixels 1 and 2 mix half and half. Coord 0 gives f =
// -0.5 and both positions become 0; coord 1 gives f = 3.5, i1 = 4, and both become 3.
Axis AxisFor(float coord, int size) {
    const float f = coord * static_cast<float>(size) - 0.5f;
    const float fl = std::floor(f);
    int i0 = static_cast<int>(fl);
    float t = f - fl;
    int i1 = i0 + 1;
    if (i0 < 0) {
        i0 = i1 = 0;
        t = 0;
    } else if (i1 > size - 1) {
        i0 = i1 = size - 1;
        t = 0;
    }
    return {i0, i1, t};
}

uint8_t Mix(uint8_t a, uint8_t b, uint8_t c, uint8_t d, float tx, float ty) {
    const float top = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * tx;
    const float bottom = static_cast<float>(c) + (static_cast<float>(d) - static_cast<float>(c)) * tx;
    const float v = top + (bottom - top) * ty;
    // Rounds to nearest: half way between 0 and 255 is 127.5, which gives 128.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

Color32 Sample(const Color32* px, int width, const Axis& ax, const Axis& ay) {
    const Color32& a = px[static_cast<size_t>(ay.i0) * width + ax.i0];
    const Color32& b = px[static_cast<size_t>(ay.i0) * width + ax.i1];
    const Color32& c = px[static_cast<size_t>(ay.i1) * width + ax.i0];
    const Color32& d = px[static_cast<size_t>(ay.i1) * width + ax.i1];
    return Color32(Mix(a.r, b.r, c.r, d.r, ax.t, ay.t), Mix(a.g, b.g, c.g, d.g, ax.t, ay.t),
                   Mix(a.b, b.b, c.b, d.b, ax.t, ay.t), Mix(a.a, b.a, c.a, d.a, ax.t, ay.t));
}

}  // namespace

Color32 TextureSampling::BilinearClamped(const Texture2D& source, float u, float v) {
    Color32 c = Sample(source.GetPixels32().data(), source.width(), AxisFor(u, source.width()),
                       AxisFor(v, source.height()));
    // pixelData lets writers leave any alpha in an RGB24 texture, so the blended one is replaced.
    if (source.format() == TextureFormat::RGB24) c.a = 255;
    return c;
}

// Going from 4 columns to 2 reads at 0 and 0.5: the first is pixel 0 alone, the second an even mix
// of pixels 1 and 2.
std::vector<Color32> TextureSampling::ResizeBilinear(const Texture2D& source, int w, int h) {
    if (w < 1 || h < 1) return {};
    std::vector<Color32> out(static_cast<size_t>(w) * h);
    const Color32* px = source.GetPixels32().data();
    const int sw = source.width(), sh = source.height();
    // Columns repeat on every row: their positions and weights are worked out once.
    std::vector<Axis> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        columns[static_cast<size_t>(x)] = AxisFor(static_cast<float>(x) / static_cast<float>(w), sw);
    const bool opaque = source.format() == TextureFormat::RGB24;
    for (int y = 0; y < h; ++y) {
        const Axis ay = AxisFor(static_cast<float>(y) / static_cast<float>(h), sh);
        Color32* row = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            row[x] = Sample(px, sw, columns[static_cast<size_t>(x)], ay);
            if (opaque) row[x].a = 255;
        }
    }
    return out;
}

}  // namespace engine
