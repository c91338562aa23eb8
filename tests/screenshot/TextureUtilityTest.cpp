/*
 * Tests the picture arithmetic behind a screenshot: the output size, the scaling, the placing and
 * blending of a logo, and the making and copying of textures. Inputs are small or plainly
 * coloured, so each expected pixel can be worked out by hand. Pixel rows count from the bottom,
 * which is why an upper anchor gives a large y. The size tests set the screen through App first,
 * because the fitted size depends on it.
 */
#include "screenshot/TextureUtility.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TextureUtilityTest : public testing_support::EngineFixture {};

// Makes a texture one pixel high with the given values in red only, so a sample shows directly
// which neighbours were mixed and in what shares.
TexturePtr Row(std::initializer_list<uint8_t> reds) {
    auto t = std::make_shared<Texture2D>(static_cast<int>(reds.size()), 1, TextureFormat::RGB24);
    int x = 0;
    for (uint8_t r : reds) t->pixelData()[x++] = Color32(r, 0, 0, 255);
    t->Apply();
    return t;
}

}  // namespace

TEST_F(TextureUtilityTest, TheOutputSizeFollowsTheScreenInStepsOfAFiftiethCutToMultiplesOfEight) {
    struct Case {
        int screenW, screenH;
        float wantedW, wantedH;
        float w, h;
    };
    // For 2160 x 1080 the ratio 1920 / 2160 = 0.889 drops to 0.85, which gives 1836 x 918, and the
    // cut to multiples of eight leaves 1832 x 912. A screen smaller than the wish is not enlarged:
    // 1366 x 768 only loses six columns to become 1360 x 768.
    for (auto c : {Case{2340, 1080, 1920, 1080, 1872, 864}, Case{2160, 1080, 1920, 1080, 1832, 912},
                   Case{2400, 1080, 1920, 1080, 1920, 864}, Case{2560, 1440, 1920, 1080, 1920, 1080},
                   Case{1280, 720, 1920, 1080, 1280, 720}, Case{1366, 768, 1920, 1080, 1360, 768},
                   // 1920 / 3200 / 0.05 is 12 in single precision and 11.999... in double.
                   Case{3200, 1440, 1920, 1080, 1920, 864},
                   // Only the larger sides count: a portrait wish on a landscape screen.
                   Case{2400, 1080, 1080, 1920, 1920, 864}}) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
        App::SetScreenSize(c.screenW, c.screenH);
        const Vector2 fit = TextureUtility::GetFitScreenshotSize({c.wantedW, c.wantedH});
        EXPECT_EQ(fit.x, c.w);
        EXPECT_EQ(fit.y, c.h);
    }
    // The double-precision reading of the last landscape case really differs.
    EXPECT_EQ(std::trunc(1920.0 / 3200.0 / 0.05), 11.0);
    EXPECT_TRUE(log.Contains("Screen Size (3200, 1440), Target Size (1920, 864)"));
}

TEST_F(TextureUtilityTest, ScalingSamplesAtTheLowerLeftCornerOfEachPixelClampedAtTheEdges) {
    auto src = Row({0, 100, 200, 255});
    // To its own size: every pixel but the first mixes with its left neighbour.
    auto same = TextureUtility::ScaleTexture(*src, 4, 1);
    ASSERT_NE(same, src);
    // Pixel x reads half a pixel to the left of its own centre, so it takes half of each
    // neighbour: (0 + 100) / 2 = 50, (100 + 200) / 2 = 150, and (200 + 255) / 2 = 227.5, rounded
    // to 228.
    const int expectSame[] = {0, 50, 150, 228};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(same->GetPixel32(x, 0).r, expectSame[x]) << x;
    // Halving: x = 0 reads the edge, x = 1 reads between the middle two pixels.
    auto half = TextureUtility::ScaleTexture(*src, Vector2(2.9f, 1.9f));
    // The fractions of the wanted size are dropped, so 2.9 x 1.9 becomes 2 x 1. Pixel 1 then reads
    // midway between 100 and 200.
    ASSERT_EQ(half->width(), 2);
    ASSERT_EQ(half->height(), 1);
    EXPECT_EQ(half->GetPixel32(0, 0).r, 0);
    EXPECT_EQ(half->GetPixel32(1, 0).r, 150);
    // Clamping holds whatever the wrap mode (a repeating read would mix in the last pixel).
    src->wrapMode = TextureWrapMode::Repeat;
    // With a repeating read, pixel 0 would mix 255 with 0 and come out near 128 instead of 0.
    EXPECT_EQ(TextureUtility::ScaleTexture(*src, 4, 1)->GetPixel32(0, 0).r, 0);
    EXPECT_EQ(same->format(), TextureFormat::RGB24);
    EXPECT_EQ(same->mipmapCount(), 1);
}

TEST_F(TextureUtilityTest, TheLogoSitsFlushAgainstItsAnchor) {
    struct Case {
        LogoAnchor anchor;
        int x, y;
    };
    // A 200 x 100 logo on a 1872 x 864 picture.
    for (auto c : {Case{LogoAnchor::UpperLeft, 0, 764}, Case{LogoAnchor::UpperCenter, 836, 764},
                   Case{LogoAnchor::UpperRight, 1672, 764}, Case{LogoAnchor::MiddleLeft, 0, 382},
                   Case{LogoAnchor::MiddleCenter, 836, 382}, Case{LogoAnchor::MiddleRight, 1672, 382},
                   Case{LogoAnchor::LowerLeft, 0, 0}, Case{LogoAnchor::LowerCenter, 836, 0},
                   Case{LogoAnchor::LowerRight, 1672, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // Both start at -1, a value no case expects, so an origin of 0 must have been written by
        // the call.
        int x = -1, y = -1;
        TextureUtility::LogoOrigin(1872, 864, 200, 100, c.anchor, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }

    auto picture = TextureUtility::CreateColorTexture(Color::black(), 1872, 864);
    auto logo = std::make_shared<Texture2D>(200, 100, TextureFormat::RGBA32);
    logo->SetPixels32(std::vector<Color32>(200 * 100, Color32(255, 255, 255, 255)));
    auto stamped = TextureUtility::CombineTexture(picture, logo.get(), LogoAnchor::LowerRight, 1);
    ASSERT_NE(stamped, picture);
    // The logo covers columns 1672 to 1871 and rows 0 to 99. Two opposite corners inside it and
    // the pixels just past its left and top edges pin down its exact place.
    EXPECT_EQ(stamped->GetPixel32(1672, 0).r, 255);
    EXPECT_EQ(stamped->GetPixel32(1871, 99).r, 255);
    EXPECT_EQ(stamped->GetPixel32(1671, 0).r, 0);
    EXPECT_EQ(stamped->GetPixel32(1672, 100).r, 0);
    EXPECT_EQ(picture->GetPixel32(1700, 50).r, 0) << "the source stays as it was";
}

TEST_F(TextureUtilityTest, TheBlendWeighsTheLogosAlphaTimesTheGivenAlphaAndKeepsThePicturesAlpha) {
    auto picture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32);
    picture->SetPixels32(std::vector<Color32>(16, Color32(0, 200, 0, 77)));
    auto logo = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32);
    logo->SetPixel(0, 0, Color(1, 0, 1, 0.5f));
    auto out = TextureUtility::CombineTexture(picture, logo.get(), LogoAnchor::UpperLeft, 0.5f);
    // The one-pixel logo lands in the top row, y = 3. With a weight of 0.25, red and blue become
    // 255 x 0.25 = 64 and green 200 x 0.75 = 150. The tolerance of 1 allows for storing the half
    // alpha in eight bits.
    const Color32 c = out->GetPixel32(0, 3);  // a = 0.5 x 0.5
    EXPECT_NEAR(c.r, 64, 1);
    EXPECT_NEAR(c.g, 150, 1);
    EXPECT_NEAR(c.b, 64, 1);
    EXPECT_EQ(c.a, 77);
    EXPECT_EQ(out->format(), TextureFormat::RGBA32);
    // Without a logo the very texture comes back.
    EXPECT_EQ(TextureUtility::CombineTexture(picture, nullptr, LogoAnchor::UpperLeft, 1), picture);
}

TEST_F(TextureUtilityTest, ALogoLargerThanThePictureIsCutAtThePicturesEdges) {
    // Each logo pixel carries its own position, so the test sees which part landed where.
    auto logo = std::make_shared<Texture2D>(16, 12, TextureFormat::RGB24);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) logo->pixelData()[y * 16 + x] = Color32(uint8_t(x * 10), uint8_t(y * 10), 9, 255);
    struct Case {
        LogoAnchor anchor;
        int logoX, logoY;  // the logo pixel at the picture's (0, 0)
    };
    // The origin goes negative when the logo is larger: 10 - 16 = -6 for a right anchor, so the
    // picture's column 0 shows logo column 6. An upper anchor gives 8 - 12 = -4, and the middle
    // one halves both to -3 and -2.
    for (auto c : {Case{LogoAnchor::LowerLeft, 0, 0}, Case{LogoAnchor::LowerRight, 6, 0},
                   Case{LogoAnchor::UpperLeft, 0, 4}, Case{LogoAnchor::MiddleCenter, 3, 2},
                   Case{LogoAnchor::UpperRight, 6, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        auto picture = TextureUtility::CreateColorTexture(Color::black(), 10, 8);
        auto out = TextureUtility::CombineTexture(picture, logo.get(), c.anchor, 1);
        ASSERT_EQ(out->width(), 10);
        ASSERT_EQ(out->height(), 8);
        EXPECT_EQ(out->GetPixel32(0, 0).r, c.logoX * 10);
        EXPECT_EQ(out->GetPixel32(0, 0).g, c.logoY * 10);
        // The opposite corner shows that the logo is cut and not shrunk: for the upper right it is
        // logo pixel (15, 11), the logo's own last one.
        EXPECT_EQ(out->GetPixel32(9, 7).r, (c.logoX + 9) * 10);
        EXPECT_EQ(out->GetPixel32(9, 7).g, (c.logoY + 7) * 10);
    }
}

TEST_F(TextureUtilityTest, MadeTexturesAreRgbWithoutMipLevels) {
    auto colour = TextureUtility::CreateColorTexture(Color(1, 0, 0, 0.2f), Vector2(3.7f, 2.2f));
    EXPECT_EQ(colour->width(), 3);
    EXPECT_EQ(colour->height(), 2);
    EXPECT_EQ(colour->format(), TextureFormat::RGB24);
    // RGB24 has no alpha channel, so the 0.2 passed in is lost and the pixel reads back as opaque.
    EXPECT_EQ(colour->GetPixel32(2, 1), Color32(255, 0, 0, 255));
    auto mipped = TextureUtility::CreateTexture(8, 8, TextureFormat::RGBA32, true);
    EXPECT_GT(mipped->mipmapCount(), 1);
    // The copy keeps the size's format but not the mip levels of its source.
    auto copy = TextureUtility::InstanceTexture(*mipped);
    EXPECT_EQ(copy->mipmapCount(), 1);
    EXPECT_EQ(copy->format(), TextureFormat::RGBA32);
    // The copy picks up a pixel set just before it, with no call to Apply in between.
    colour->SetPixel(0, 0, Color::green());
    EXPECT_EQ(TextureUtility::InstanceTexture(*colour)->GetPixel32(0, 0), Color32(0, 255, 0, 255));
}
