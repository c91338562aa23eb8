/*
 * Holds a picture in memory as one Color32 per pixel, bottom row first, with access by pixel, by
 * whole array, from the screen and from encoded files. Pixel edits change only the array; Apply,
 * Reinitialize and Compress raise the version number that marks a change. The encoders and
 * LoadImage flip the rows, since ImageCodec works top row first. In RGB24 the stored alpha is kept
 * at 255 by every path that writes pixels.
 */
#include "engine/media/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/PixelReadback.h"

namespace engine {
namespace {

Color32 Blank(TextureFormat f) { return f == TextureFormat::RGB24 ? Color32(0, 0, 0, 255) : Color32(0, 0, 0, 0); }

int MipCount(int w, int h, bool mipChain) {
    if (!mipChain) return 1;
    int n = 1;
    // Halves the longer side, rounding down, until it reaches 1. For 5 x 3 the sides are 5, 2 and
    // 1, giving 3 levels.
    for (int s = std::max(w, h); s > 1; s /= 2) ++n;
    return n;
}

// Pixels top row first, packed with 3 or 4 bytes, for the encoders.
std::vector<uint8_t> TopDown(const std::vector<Color32>& px, int w, int h, int channels) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * channels);
    size_t o = 0;
    // Starts at the last stored row, which is the top of the picture.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Color32& c = px[static_cast<size_t>(y) * w + x];
            out[o++] = c.r;
            out[o++] = c.g;
            out[o++] = c.b;
            if (channels == 4) out[o++] = c.a;
        }
    return out;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) {
    Reinitialize(width, height, format, mipChain);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    // Sides of at least 1 mean pixels_ is never empty and Wrap never divides by zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    format_ = format;
    mipCount_ = MipCount(width_, height_, mipChain);
    compressed_ = false;
    pixels_.assign(static_cast<size_t>(width_) * height_, Blank(format));
    ++version_;
}

// Brings any coordinate into 0..size-1. Clamp repeats the edge pixel; other modes tile. With size
// 4, -1 becomes 3 and 5 becomes 1; the remainder of a negative number is negative in C++, hence
// the added size.
int Texture2D::Wrap(int i, int size) const {
    if (wrapMode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    const int m = i % size;
    return m < 0 ? m + size : m;
}

size_t Texture2D::Index(int x, int y) const { return static_cast<size_t>(Wrap(y, height_)) * width_ + Wrap(x, width_); }

Color Texture2D::GetPixel(int x, int y) const { return Color(pixels_[Index(x, y)]); }
Color32 Texture2D::GetPixel32(int x, int y) const { return pixels_[Index(x, y)]; }

void Texture2D::SetPixel(int x, int y, Color color) {
    // Writes outside the texture are dropped, whereas reads outside it go through Wrap.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color32 c(color);
    if (format_ == TextureFormat::RGB24) c.a = 255;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& c : pixels_) out.emplace_back(c);
    return out;
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    // A wrong count is refused before anything is written, so the old picture survives whole.
    if (colors.size() != pixels_.size()) {
        Log::Error("SetPixels: " + std::to_string(colors.size()) + " colours for a " + std::to_string(width_) + "x" +
                   std::to_string(height_) + " texture");
        return false;
    }
    for (size_t i = 0; i < colors.size(); ++i) {
        pixels_[i] = Color32(colors[i]);
        if (format_ == TextureFormat::RGB24) pixels_[i].a = 255;
    }
    return true;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("SetPixels32: " + std::to_string(colors.size()) + " colours for a " + std::to_string(width_) + "x" +
                   std::to_string(height_) + " texture");
        return false;
    }
    pixels_ = colors;
    if (format_ == TextureFormat::RGB24)
        for (Color32& c : pixels_) c.a = 255;
    return true;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // The half shifts to pixel centres. At width 4, u = 0.5 gives 1.5, an even mix of pixels 1 and
    // 2. At u = 0 it gives -0.5, so pixel -1 is read and wrapMode decides whether that is the near
    // edge or the far one.
    const float fx = u * width_ - 0.5f;
    const float fy = v * height_ - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0);
    const Color c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
    return Color::LerpUnclamped(Color::LerpUnclamped(a, b, tx), Color::LerpUnclamped(c, d, tx), ty);
}

// The argument is ignored; the call only signals that the pixels changed.
void Texture2D::Apply(bool) { ++version_; }

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    int sw = 0, sh = 0;
    PixelReadback::Size(sw, sh);
    // Clip the source to what can be read, and the destination to this texture.
    int x0 = static_cast<int>(std::floor(source.x)), y0 = static_cast<int>(std::floor(source.y));
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    // Cutting the source's left side moves the destination by the same amount, so the remaining
    // pixels land where they would have. With x = -10, width 100 and destX = 0, this leaves x0 =
    // 0, w = 90 and destX = 10.
    if (x0 < 0) {
        destX -= x0;
        w += x0;
        x0 = 0;
    }
    if (y0 < 0) {
        destY -= y0;
        h += y0;
        y0 = 0;
    }
    // The same cut from the destination's side: destX = -5 skips 5 source columns.
    if (destX < 0) {
        x0 -= destX;
        w += destX;
        destX = 0;
    }
    if (destY < 0) {
        y0 -= destY;
        h += destY;
        destY = 0;
    }
    // Must follow the shifts above, as it uses the final origins to trim the right and top edges.
    w = std::min({w, sw - x0, width_ - destX});
    h = std::min({h, sh - y0, height_ - destY});
    if (w <= 0 || h <= 0) {
        Log::Warning("ReadPixels: the rectangle lies outside the picture being read");
        return;
    }
    std::vector<Color32> rows;
    // The result can be ignored because a failed read still fills rows with w x h black pixels.
    PixelReadback::Read(x0, y0, w, h, rows);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 c = rows[static_cast<size_t>(y) * w + x];
            if (format_ == TextureFormat::RGB24) c.a = 255;
            pixels_[static_cast<size_t>(destY + y) * width_ + destX + x] = c;
        }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    const int channels = format_ == TextureFormat::RGB24 ? 3 : 4;
    auto bytes = TopDown(pixels_, width_, height_, channels);
    return ImageCodec::EncodePNG(width_, height_, channels, bytes.data());
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    // Three channels whatever the format, so alpha is simply left out, not blended.
    auto bytes = TopDown(pixels_, width_, height_, 3);
    return ImageCodec::EncodeJPG(width_, height_, 3, bytes.data(), quality);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, std::string* error) {
    return LoadImage(bytes.data(), bytes.size(), error);
}

bool Texture2D::LoadImage(const uint8_t* data, size_t size, std::string* error) {
    return LoadImage(data, size, ImageLimits{}, error);
}

bool Texture2D::LoadImage(const uint8_t* data, size_t size, const ImageLimits& limits, std::string* error) {
    DecodedImage img;
    // Decoding into a local means a failure leaves this texture as it was.
    if (!ImageCodec::Decode(data, size, limits, img, error)) return false;
    const bool alpha = img.channels == 2 || img.channels == 4;
    // Grey files become RGB24, and grey with alpha becomes RGBA32. The mip setting is read from
    // the old count before Reinitialize replaces it.
    Reinitialize(img.width, img.height, alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24, mipCount_ > 1);
    for (int y = 0; y < img.height; ++y) {
        // In a picture 2 rows high, y = 0 takes file row 1, the bottom one.
        const uint8_t* row = img.rgba.data() + static_cast<size_t>(img.height - 1 - y) * img.width * 4;
        for (int x = 0; x < img.width; ++x)
            pixels_[static_cast<size_t>(y) * img.width + x] =
                Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], alpha ? row[x * 4 + 3] : 255);
    }
    return true;
}

// Sets a flag and leaves pixels_ untouched, so later reads and encodes give the same colours.
// Reinitialize, and so LoadImage, clears the flag.
void Texture2D::Compress(bool) {
    compressed_ = true;
    ++version_;
}

}  // namespace engine
