/*
 * Checks PNG and JPG encoding and decoding through Texture2D and, where the raw file layout or the
 * arguments matter, through ImageCodec directly. Pictures are built in memory, encoded, loaded
 * into another texture and compared, exactly for PNG and within a tolerance for JPG. The remaining
 * tests cover refusals: a failed load must report an error and keep the old texture, and a failed
 * encode returns an empty result.
 */
#include <gtest/gtest.h>

#include "engine/media/ImageCodec.h"
#include "engine/media/Texture2D.h"

using namespace engine;

namespace {

// A picture whose every pixel differs, with alpha varying too.
Texture2D Pattern(int w, int h, TextureFormat f) {
    // At the 7 by 5 size used for the round trip no channel wraps: red reaches 222, green 212, and
    // alpha falls only to 201. Much larger sizes would wrap at 256 and could repeat pixels.
    Texture2D t(w, h, f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y,
                       Color(Color32(static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53),
                                     static_cast<uint8_t>((x + y) * 11), static_cast<uint8_t>(255 - x * 9))));
    return t;
}

}  // namespace

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndTheFormat) {
    for (TextureFormat f : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        SCOPED_TRACE(static_cast<int>(f));
        const Texture2D src = Pattern(7, 5, f);
        const auto png = src.EncodeToPNG();
        ASSERT_FALSE(png.empty());
        // Starts at another size, so the width and height checked below can only come from the
        // loaded file.
        Texture2D back(1, 1);
        ASSERT_TRUE(back.LoadImage(png));
        EXPECT_EQ(back.width(), 7);
        EXPECT_EQ(back.height(), 5);
        EXPECT_EQ(back.format(), f);
        EXPECT_EQ(back.GetPixels32(), src.GetPixels32());
    }
}

TEST(ImageCodecTest, FilesStoreTheTopRowFirstAndTexturesTheBottomRowFirst) {
    Texture2D t(2, 2, TextureFormat::RGB24);
    t.SetPixel(0, 0, Color::red());   // bottom-left
    t.SetPixel(0, 1, Color::blue());  // top-left
    DecodedImage img;
    const auto png = t.EncodeToPNG();
    ASSERT_TRUE(ImageCodec::Decode(png.data(), png.size(), img));
    // Decoded pixels take four bytes each even when the file has three channels, so 2 x 2 pixels
    // make 16 bytes, while channels still reports 3.
    ASSERT_EQ(img.rgba.size(), 16u);
    EXPECT_EQ(img.channels, 3);
    // First pixel of the file is the top-left one.
    EXPECT_EQ(img.rgba[0], 0);
    // Index 2 is the blue byte of the first pixel. The second row starts at 2 pixels x 4 bytes =
    // 8, which is the red byte read next.
    EXPECT_EQ(img.rgba[2], 255);
    // Third pixel (second row, first column) is the bottom-left one.
    EXPECT_EQ(img.rgba[8], 255);
    EXPECT_EQ(img.rgba[10], 0);
}

TEST(ImageCodecTest, JpgRoundTripIsCloseAndQualityMatters) {
    Texture2D src(32, 32, TextureFormat::RGB24);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) src.SetPixel(x, y, Color(x / 31.0f, y / 31.0f, 0.5f));
    const auto best = src.EncodeToJPG(100);
    const auto worst = src.EncodeToJPG(5);
    ASSERT_FALSE(best.empty());
    EXPECT_LT(worst.size(), best.size());
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(best));
    EXPECT_EQ(back.format(), TextureFormat::RGB24);
    // Holds the largest difference found in any colour channel of any pixel, so one bad pixel
    // fails the test where an average would hide it.
    int worstError = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Color32 a = src.GetPixel32(x, y), b = back.GetPixel32(x, y);
            worstError = std::max({worstError, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // JPG stores no alpha, so every loaded pixel must be opaque.
            EXPECT_EQ(b.a, 255);
        }
    EXPECT_LE(worstError, 6);
}

TEST(ImageCodecTest, BadInputIsRejectedAndLeavesTheTextureAlone) {
    const auto png = Pattern(4, 4, TextureFormat::RGBA32).EncodeToPNG();
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // The same PNG claiming to be 100000 pixels wide (IHDR width at byte 16, big-endian).
    std::vector<uint8_t> huge = png;
    // The four bytes 00 01 86 A0 read as 65536 + 34464 = 100000.
    huge[16] = 0x00;
    huge[17] = 0x01;
    huge[18] = 0x86;
    huge[19] = 0xA0;
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    std::vector<uint8_t> noise(300);
    // The bytes follow a fixed formula, so every run tests the same noise.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 131 + 7);
    std::vector<uint8_t> jpgHeaderOnly = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0};

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    for (const Case& c : {Case{"empty", {}}, Case{"noise", noise}, Case{"truncated png", truncated},
                          Case{"huge png", huge}, Case{"gif", gif}, Case{"jpg header only", jpgHeaderOnly}}) {
        SCOPED_TRACE(c.what);
        Texture2D t(3, 2, TextureFormat::RGB24);
        t.SetPixel(1, 1, Color::green());
        // Taken after the green pixel is set, so a load that cleared or partly overwrote the
        // texture before failing would show up in the comparison.
        const auto before = t.GetPixels32();
        std::string error;
        EXPECT_FALSE(t.LoadImage(c.bytes, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(t.width(), 3);
        EXPECT_EQ(t.height(), 2);
        EXPECT_EQ(t.format(), TextureFormat::RGB24);
        EXPECT_EQ(t.GetPixels32(), before);
    }
}

TEST(ImageCodecTest, EncodersRefuseBadArguments) {
    // Twelve bytes are exactly 2 x 2 pixels of three channels, which the last call needs. The
    // calls before it are refused for a zero width, a channel count of 2 and null pixels.
    const uint8_t px[12] = {};
    EXPECT_TRUE(ImageCodec::EncodePNG(0, 1, 3, px).empty());
    EXPECT_TRUE(ImageCodec::EncodePNG(2, 2, 2, px).empty());
    EXPECT_TRUE(ImageCodec::EncodeJPG(2, 2, 3, nullptr, 90).empty());
    EXPECT_FALSE(ImageCodec::EncodeJPG(2, 2, 3, px, 500).empty());  // quality clamped, still encodes
}
