// Caps on pictures from outside: the bytes and the size the header claims are checked before
// anything is decoded.
#include <gtest/gtest.h>

#include "engine/media/ImageCodec.h"
#include "engine/media/Texture2D.h"

using namespace engine;

namespace {

std::vector<uint8_t> Png(int w, int h) {
    Texture2D t(w, h, TextureFormat::RGB24);
    t.SetPixel(0, 0, Color::red());
    return t.EncodeToPNG();
}

// The same PNG with another width and height in its header (IHDR at byte 16, big-endian).
std::vector<uint8_t> ClaimingSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    return png;
}

}  // namespace

TEST(ImageLimitsTest, EachCapRefusesBeforeDecodingAndLeavesTheTextureAlone) {
    const auto png = Png(40, 30);
    const auto jpg = Texture2D(40, 30, TextureFormat::RGB24).EncodeToJPG(80);
    struct Case {
        const char* what;
        const std::vector<uint8_t>* bytes;
        ImageLimits limits;
        bool ok;
        const char* reason;
    };
    const Case cases[] = {
        {"png within every cap", &png, {png.size(), 40, 30, 1200}, true, ""},
        {"jpg within every cap", &jpg, {jpg.size(), 40, 30, 1200}, true, ""},
        {"one byte over", &png, {png.size() - 1, 4096, 4096, 1 << 24}, false, "bytes"},
        {"one column over", &png, {1 << 20, 39, 4096, 1 << 24}, false, "too large: 40x30"},
        {"one row over", &jpg, {1 << 20, 4096, 29, 1 << 24}, false, "too large: 40x30"},
        {"one pixel over", &png, {1 << 20, 4096, 4096, 1199}, false, "too large: 40x30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Texture2D t(3, 3, TextureFormat::RGBA32);
        std::string error;
        EXPECT_EQ(t.LoadImage(c.bytes->data(), c.bytes->size(), c.limits, &error), c.ok);
        if (c.ok) {
            EXPECT_EQ(t.width(), 40);
            EXPECT_EQ(t.height(), 30);
            EXPECT_EQ(t.format(), TextureFormat::RGB24);
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_EQ(t.width(), 3);
            EXPECT_EQ(t.format(), TextureFormat::RGBA32);
        }
    }
}

TEST(ImageLimitsTest, AHeaderClaimingAHugePictureIsRefusedWhateverTheCapsSay) {
    const auto bomb = ClaimingSize(Png(2, 2), 30000, 30000);
    // Caps above the decoder's own are lowered to them.
    ImageLimits generous{size_t{1} << 30, 1 << 20, 1 << 20, 1LL << 40};
    DecodedImage out;
    std::string error;
    EXPECT_FALSE(ImageCodec::Decode(bomb.data(), bomb.size(), generous, out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.rgba.empty());
    // Each side within the decoder's limit, but a gigabyte once decoded.
    const auto square = ClaimingSize(Png(2, 2), 16000, 16000);
    EXPECT_FALSE(ImageCodec::Decode(square.data(), square.size(), generous, out, &error));
    EXPECT_NE(error.find("too large: 16000x16000"), std::string::npos) << error;
    // Within the decoder's side limit but over a caller's pixel cap.
    const auto wide = ClaimingSize(Png(2, 2), 8000, 8000);
    EXPECT_FALSE(ImageCodec::Decode(wide.data(), wide.size(), ImageLimits{1 << 20, 8000, 8000, 4096LL * 4096}, out,
                                    &error));
    EXPECT_NE(error.find("too large: 8000x8000"), std::string::npos) << error;
}
