#pragma once
// A picture in memory: width x height pixels, rows counted from the bottom, stored as RGBA bytes.
// RGB24 textures keep every alpha at 255. Changes become visible to the renderer after Apply.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/media/ImageCodec.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32 };
enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    // Sides below 1 become 1. A new texture is opaque black for RGB24, transparent for RGBA32.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int mipmapCount() const { return mipCount_; }
    bool isCompressed() const { return compressed_; }
    // Changes with every Apply (and every decode), so cached GPU copies know to refresh.
    uint64_t version() const { return version_; }

    // Coordinates outside the picture follow wrapMode.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color color);  // outside: ignored
    // Whole picture, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Direct access for bulk writers (glyph atlases, decoders); call Apply afterwards.
    Color32* pixelData() { return pixels_.data(); }
    // The list must hold width x height entries; otherwise nothing changes and false comes back.
    bool SetPixels(const std::vector<Color>& colors);
    bool SetPixels32(const std::vector<Color32>& colors);
    // u, v in 0..1 over the picture, pixel centres at (i + 0.5) / size, wrapping by wrapMode.
    Color GetPixelBilinear(float u, float v) const;

    // New size and format; pixels are cleared as for a new texture.
    void Reinitialize(int width, int height, TextureFormat format, bool mipChain = false);
    // Commits pixel changes.
    void Apply(bool updateMipmaps = true);

    // Copies a rectangle of the active render target (or the screen) into this texture with its
    // lower-left corner at (destX, destY). Parts outside either picture are skipped.
    void ReadPixels(const Rect& source, int destX, int destY);

    // Encoded copies; RGB24 textures encode without alpha.
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    // Decodes PNG or JPG bytes into this texture, which takes the picture's size and format (RGBA32
    // when the file has alpha, else RGB24). On failure the texture is unchanged and false returns.
    bool LoadImage(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    bool LoadImage(const uint8_t* data, size_t size, std::string* error = nullptr);
    // The same within caps on the bytes and on the size the picture's header claims, checked
    // before anything is decoded (pictures from the network).
    bool LoadImage(const uint8_t* data, size_t size, const ImageLimits& limits, std::string* error = nullptr);

    // Marks the texture as compressed for display. The stand-in keeps the pixels exactly.
    void Compress(bool highQuality);

private:
    size_t Index(int x, int y) const;
    int Wrap(int i, int size) const;

    int width_ = 1, height_ = 1;
    TextureFormat format_ = TextureFormat::RGBA32;
    int mipCount_ = 1;
    bool compressed_ = false;
    uint64_t version_ = 1;
    std::vector<Color32> pixels_;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
