/*
 * Wraps the stb libraries to turn pixels into PNG or JPG bytes and back, entirely in memory.
 * Encoding checks its arguments, then lets stb hand its output to a callback that appends to the
 * result vector. Decoding goes from cheap checks to costly ones: byte count, then the header's
 * size, then the full decode, and the output struct is filled last.
 */
#include "engine/media/ImageCodec.h"

#include <algorithm>
#include <cstring>

// The stb implementations live in this file only.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Must match the default sides in ImageLimits, since Decode lowers a caller's limits to those
// defaults.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

constexpr long long kMaxPixels = ImageLimits{}.maxPixels;

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool Acceptable(int width, int height, int channels, const uint8_t* pixels) {
    // The product is taken in 64 bits because 65536 x 65536 would overflow an int.
    return pixels && width > 0 && height > 0 && (channels == 3 || channels == 4) &&
           static_cast<long long>(width) * height <= kMaxPixels;
}

void Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::vector<uint8_t> ImageCodec::EncodePNG(int width, int height, int channels, const uint8_t* pixels) {
    std::vector<uint8_t> out;
    if (!Acceptable(width, height, channels, pixels)) return out;
    // A failed write clears the vector, so callers see an empty result and not part of a file.
    if (!stbi_write_png_to_func(Append, &out, width, height, channels, pixels, width * channels)) out.clear();
    return out;
}

std::vector<uint8_t> ImageCodec::EncodeJPG(int width, int height, int channels, const uint8_t* pixels, int quality) {
    std::vector<uint8_t> out;
    if (!Acceptable(width, height, channels, pixels)) return out;
    // The file stores each side in 16 bits: a wider picture would come out with a wrong size.
    if (width > kMaxJpgSide || height > kMaxJpgSide) return out;
    quality = std::clamp(quality, 1, 100);
    if (!stbi_write_jpg_to_func(Append, &out, width, height, channels, pixels, quality)) out.clear();
    return out;
}

bool ImageCodec::Decode(const uint8_t* data, size_t size, DecodedImage& out, std::string* error) {
    return Decode(data, size, ImageLimits{}, out, error);
}

bool ImageCodec::Decode(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out,
                        std::string* error) {
    const ImageLimits widest;
    const size_t maxBytes = std::min(limits.maxBytes, widest.maxBytes);
    const int maxWidth = std::min(limits.maxWidth, widest.maxWidth);
    const int maxHeight = std::min(limits.maxHeight, widest.maxHeight);
    // This cap can bite before the sides do: 16384 x 16384 is 2^28 pixels and is refused, while
    // 8192 x 8192 is exactly 2^26 and passes.
    const long long maxPixels = std::min(limits.maxPixels, widest.maxPixels);
    if (!data || size == 0) {
        Fail(error, "no image data");
        return false;
    }
    if (size > maxBytes) {
        Fail(error, "image data of " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes));
        return false;
    }
    // The cast cannot overflow, as size is at most 2^30 here.
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        Fail(error, std::string("not a PNG or JPG picture (") + stbi_failure_reason() + ")");
        return false;
    }
    if (w <= 0 || h <= 0 || w > maxWidth || h > maxHeight || static_cast<long long>(w) * h > maxPixels) {
        Fail(error, "picture too large: " + std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    // The final 4 forces RGBA output, yet channels still receives the file's own count, which
    // LoadImage uses to tell whether there was alpha.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        Fail(error, std::string("cannot decode the picture (") + stbi_failure_reason() + ")");
        return false;
    }
    out.width = w;
    out.height = h;
    out.channels = channels;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
