#pragma once
// PNG and JPG encoding and decoding of 8-bit pixels. Rows are given and returned top row first,
// as the file formats store them; Texture2D flips them to its bottom-first order.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    int channels = 0;           // as stored in the file: 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
    std::vector<uint8_t> rgba;  // always 4 bytes a pixel, top row first
};

// Caps checked before a picture is decoded: on the encoded bytes, then on the size its header
// claims, so a small file that claims a huge picture never allocates it. Values above the
// defaults are lowered to them (the decoder itself is built with those limits).
struct ImageLimits {
    size_t maxBytes = size_t{1} << 30;
    int maxWidth = 16384;
    int maxHeight = 16384;
    long long maxPixels = 1LL << 26;  // width x height; 4 bytes each once decoded
};

class ImageCodec {
public:
    // Largest side accepted when decoding; bigger pictures are refused before any allocation.
    static constexpr int kMaxSide = 16384;
    // Largest side a JPG can hold; EncodeJPG refuses bigger pictures.
    static constexpr int kMaxJpgSide = 65535;

    // channels 3 or 4; pixels top row first, tightly packed. Empty on bad arguments.
    static std::vector<uint8_t> EncodePNG(int width, int height, int channels, const uint8_t* pixels);
    // quality 1..100 (clamped); channels 3 or 4 (alpha is dropped); sides up to kMaxJpgSide.
    static std::vector<uint8_t> EncodeJPG(int width, int height, int channels, const uint8_t* pixels, int quality);

    // PNG or JPG only. On failure returns false, leaves out alone and puts the reason in error.
    static bool Decode(const uint8_t* data, size_t size, DecodedImage& out, std::string* error = nullptr);
    static bool Decode(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out,
                       std::string* error = nullptr);
};

}  // namespace engine
