/*
 * Checks textures at three levels: a Texture2D alone, the copy of the screen into a texture or
 * picture file, and the lookup of textures by name. The screen tests install a fake reader made of
 * two callbacks, one for pixels and one for the size, so the expected colours follow from the
 * coordinates. The lookup tests use a small asset folder written once and handed to the engine as
 * its assets root. The reader and the loaded textures are held outside the test objects, so the
 * fixtures drop them in TearDown, before the engine's own teardown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/media/PixelReadback.h"
#include "engine/media/ScreenCapture.h"
#include "engine/media/Textures.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Blended channels are floating-point sums, so they are compared within 1e-5 instead of exactly.
void ExpectNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-5f);
    EXPECT_NEAR(a.g, b.g, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
    EXPECT_NEAR(a.a, b.a, 1e-5f);
}

}  // namespace

TEST(Texture2DTest, NewTexturesAndRgbFormatKeepAlphaRules) {
    Texture2D rgb(2, 2, TextureFormat::RGB24), rgba(2, 2, TextureFormat::RGBA32);
    // A format without alpha reads as opaque from the start, while a new RGBA32 texture starts
    // fully transparent. Several later checks use this to tell untouched pixels from written ones.
    EXPECT_EQ(rgb.GetPixel32(0, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(rgba.GetPixel32(0, 0), Color32(0, 0, 0, 0));
    rgb.SetPixel(1, 1, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(rgb.GetPixel32(1, 1), Color32(255, 0, 0, 255));
    EXPECT_TRUE(rgb.SetPixels32(std::vector<Color32>(4, Color32(1, 2, 3, 4))));
    EXPECT_EQ(rgb.GetPixel32(0, 1), Color32(1, 2, 3, 255));
    // The longer side decides the number of levels: 300, 150, 75, 37, 18, 9, 4, 2, 1 makes 9. The
    // side of 5 would reach 1 after three levels.
    EXPECT_EQ(Texture2D(300, 5, TextureFormat::RGB24, true).mipmapCount(), 9);
    EXPECT_EQ(Texture2D(300, 5, TextureFormat::RGB24, false).mipmapCount(), 1);
}

TEST(Texture2DTest, WrongPixelCountIsRefused) {
    testing_support::LogCapture log;
    Texture2D t(2, 2);
    t.SetPixel(0, 0, Color::red());
    // A 2x2 texture needs exactly 4 colours. Both 3 and 5 are refused with a log line, and the red
    // pixel shows that nothing was written before the refusal.
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3, Color::blue())));
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(5)));
    EXPECT_EQ(t.GetPixel(0, 0), Color::red());
    EXPECT_EQ(log.Count("colours for a 2x2 texture"), 2);
}

TEST(Texture2DTest, BilinearSamplingUsesPixelCentresAndTheWrapMode) {
    // 2x1: black on the left, white on the right.
    Texture2D t(2, 1, TextureFormat::RGB24);
    t.SetPixel(1, 0, Color::white());
    struct Case {
        TextureWrapMode wrap;
        float u;
        float grey;
    };
    // Pixel centres lie at u 0.25 and 0.75, so the position in pixels is u * 2 - 0.5. For u 0.125
    // that is -0.25, which under Repeat takes a quarter of the white pixel wrapped round from the
    // right and gives 0.25. At u 0, Clamp stays on black, while Repeat mixes both halves to 0.5.
    for (const Case& c : {Case{TextureWrapMode::Clamp, 0.25f, 0.0f}, Case{TextureWrapMode::Clamp, 0.5f, 0.5f},
                          Case{TextureWrapMode::Clamp, 0.75f, 1.0f}, Case{TextureWrapMode::Clamp, 0.0f, 0.0f},
                          Case{TextureWrapMode::Clamp, 1.0f, 1.0f}, Case{TextureWrapMode::Repeat, 0.0f, 0.5f},
                          Case{TextureWrapMode::Repeat, 0.125f, 0.25f}, Case{TextureWrapMode::Repeat, 1.25f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "wrap " << static_cast<int>(c.wrap) << " u " << c.u);
        t.wrapMode = c.wrap;
        // 0.5 is the centre of the single row, so the result depends on u alone.
        ExpectNear(t.GetPixelBilinear(c.u, 0.5f), Color(c.grey, c.grey, c.grey, 1));
    }
}

TEST(Texture2DTest, ApplyDecodeAndCompressChangeTheVersion) {
    Texture2D t(2, 2);
    const uint64_t v0 = t.version();
    t.SetPixel(0, 0, Color::red());
    EXPECT_EQ(t.version(), v0);  // not committed yet
    t.Apply();
    const uint64_t v1 = t.version();
    EXPECT_GT(v1, v0);
    // Decoding a picture raises the version by itself; no Apply follows here, unlike after
    // SetPixel.
    ASSERT_TRUE(t.LoadImage(t.EncodeToPNG()));
    EXPECT_GT(t.version(), v1);
    // The pixels are kept for comparison because a compressed texture must still read back the
    // same colours.
    const auto before = t.GetPixels32();
    t.Compress(false);
    EXPECT_TRUE(t.isCompressed());
    EXPECT_EQ(t.GetPixels32(), before);
}

class TextureReadTest : public testing_support::EngineFixture {
protected:
    TextureReadTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void TearDown() override {
        // Removed before the base teardown, so that the fake screen does not reach the next test.
        PixelReadback::Uninstall();
        EngineFixture::TearDown();
    }
    // A fake 4x3 screen whose pixel (x, y) is (x, y, 7).
    void InstallFakeScreen() {
        PixelReadback::Install(
            [](int x, int y, int w, int h, std::vector<Color32>& out) {
                // The loops append, so pixels left in the caller's vector would shift the picture.
                // Rows follow from y upwards, each from left to right.
                out.clear();
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i)
                        out.emplace_back(static_cast<uint8_t>(x + i), static_cast<uint8_t>(y + j), 7, 255);
                return true;
            },
            [](int& w, int& h) {
                // This size bounds the reads: a rectangle reaching past 4x3 is cut to it.
                w = 4;
                h = 3;
            });
    }
};

TEST_F(TextureReadTest, ReadPixelsCopiesTheClippedRectangleToTheDestination) {
    InstallFakeScreen();
    Texture2D t(3, 3, TextureFormat::RGBA32);
    // Source starts at (2, 1); 5x5 asked, only 2x2 exist there; placed at (1, 0).
    t.ReadPixels(Rect(2, 1, 5, 5), 1, 0);
    EXPECT_EQ(t.GetPixel32(1, 0), Color32(2, 1, 7, 255));
    EXPECT_EQ(t.GetPixel32(2, 1), Color32(3, 2, 7, 255));
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 0, 0, 0));  // left of the destination: untouched
    EXPECT_EQ(t.GetPixel32(1, 2), Color32(0, 0, 0, 0));  // above the source's top: untouched
    // A negative source corner shifts the destination instead of reading outside.
    Texture2D u(2, 2, TextureFormat::RGB24);
    // Of the two columns asked for, -1 and 0, just column 0 exists. It lands in destination column
    // 1, and column 0 keeps the opaque black of a new RGB24 texture.
    u.ReadPixels(Rect(-1, 0, 2, 1), 0, 0);
    EXPECT_EQ(u.GetPixel32(0, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(u.GetPixel32(1, 0), Color32(0, 0, 7, 255));
}

TEST_F(TextureReadTest, WithoutAReaderTheScreenReadsBlackWithOneWarning) {
    // There is a screen size but no function to read pixels.
    PixelReadback::Install(nullptr, [](int& w, int& h) {
        w = 2;
        h = 2;
    });
    Texture2D t(2, 2, TextureFormat::RGBA32);
    t.ReadPixels(Rect(0, 0, 2, 2), 0, 0);
    t.ReadPixels(Rect(0, 0, 2, 2), 0, 0);
    // The new RGBA32 texture was transparent, so alpha 255 proves that black was really written.
    EXPECT_EQ(t.GetPixel32(1, 1), Color32(0, 0, 0, 255));
    EXPECT_EQ(log.Count("ReadPixels: nothing has been rendered"), 1);
}

TEST_F(TextureReadTest, CaptureScreenshotWritesAPictureOfTheScreen) {
    InstallFakeScreen();
    App::SetScreenSize(4, 3);
    // The test does not create shots or shots/a, so the capture has to make the missing folders
    // itself.
    const std::string png = dataRoot() + "/shots/a/frame.png";
    // The upper-case extension must still select JPEG, which the two leading bytes FF D8 confirm
    // below.
    const std::string jpg = dataRoot() + "/shots/frame.JPG";
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(png));
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(jpg));
    auto t = Textures::LoadFile(png);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 3);
    // PNG is lossless, so the colour can be compared exactly.
    EXPECT_EQ(t->GetPixel32(3, 2), Color32(3, 2, 7, 255));
    std::ifstream j(jpg, std::ios::binary);
    unsigned char magic[2] = {};
    j.read(reinterpret_cast<char*>(magic), 2);
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(dataRoot()));  // a folder, not a file
    EXPECT_TRUE(log.Contains("CaptureScreenshot: cannot write"));
}

namespace {
const std::string& TextureAssets() {
    // Static, so the folder outlives the single tests. The lambda below runs on the first call and
    // writes the files once.
    static testing_support::TempDir dir;
    static bool written = [] {
        std::filesystem::create_directories(dir.path() + "/textures/ui");
        Texture2D t(2, 1, TextureFormat::RGB24);
        t.SetPixel(0, 0, Color::red());
        auto png = t.EncodeToPNG();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(dir.path() + "/textures/Road.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        auto jpg = t.EncodeToJPG(90);
        std::ofstream(dir.path() + "/textures/ui/Button.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(jpg.data()), static_cast<std::streamsize>(jpg.size()));
        std::ofstream(dir.path() + "/textures/Broken.png") << "not a picture";
        return true;
    }();
    (void)written;
    return dir.path();
}
}  // namespace

class TexturesTest : public testing_support::EngineFixture {
protected:
    // TextureAssets() runs while the base's arguments are built, so the files exist before the
    // fixture does.
    TexturesTest() : EngineFixture({.loadBuildList = false, .openPrefs = false, .assetsRoot = TextureAssets()}) {}
    void TearDown() override {
        Textures::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(TexturesTest, NamesFindFilesOnceAndRegisteredTexturesComeFirst) {
    auto road = Textures::Load("Road");
    ASSERT_TRUE(road);
    EXPECT_EQ(road->name, "Road");
    EXPECT_EQ(road->GetPixel32(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(Textures::Load("Road"), road);  // shared
    // A name may leave out the extension, whether the file is a PNG or a JPEG, and may contain a
    // subfolder.
    EXPECT_TRUE(Textures::Load("ui/Button"));
    EXPECT_TRUE(Textures::Load("Road.png"));
    EXPECT_FALSE(Textures::Load("Nothing"));
    EXPECT_FALSE(Textures::Load(""));
    EXPECT_FALSE(Textures::Load("Broken"));
    EXPECT_FALSE(Textures::Load("Broken"));
    EXPECT_EQ(log.Count("Textures: cannot decode"), 1);  // a bad file is read once

    auto made = std::make_shared<Texture2D>(1, 1);
    Textures::Register("Road", made);
    EXPECT_EQ(Textures::Load("Road"), made);
    Textures::Unregister("Road");
    // Registering hides the file's texture without dropping it: after Unregister the same object
    // as before comes back.
    EXPECT_EQ(Textures::Load("Road"), road);
}

TEST_F(TexturesTest, TextureFieldsReadAndWriteByName) {
    ReadContext ctx;
    ctx.where = "test file";
    TexturePtr field;
    Serde<TexturePtr>::Read(Json("Road"), field, ctx);
    ASSERT_TRUE(field);
    WriteContext wctx;
    Json out;
    Serde<TexturePtr>::Write(field, out, wctx);
    EXPECT_EQ(out, Json("Road"));
    // The field still holds Road, so this also shows that an unknown name clears it instead of
    // keeping the old texture.
    Serde<TexturePtr>::Read(Json("Missing"), field, ctx);
    EXPECT_FALSE(field);
    EXPECT_TRUE(log.Contains("no texture named \"Missing\" (test file)"));
    // An empty field is written as JSON null, replacing the name that out held.
    Serde<TexturePtr>::Write(field, out, wctx);
    EXPECT_TRUE(out.is_null());
}
