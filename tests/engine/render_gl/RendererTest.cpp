/*
 * Draws small scenes through the renderer onto a 128 by 72 screen and checks pixels read back from
 * it, the counters in stats() or a saved picture. A test builds its scene with MakeCamera and
 * MakeBox, calls StepFrames to have it drawn, and compares colours with Near, which lets each
 * channel be off by a few steps. Later changes to a camera, material or transform are followed by
 * another StepFrames before pixels are read, since the screen holds the last frame drawn. The one
 * exception is a camera told to Render() by itself.
 */
#include <gtest/gtest.h>

#include "engine/media/ScreenCapture.h"
#include "engine/media/Textures.h"
#include "tests/engine/render_gl/RenderFixture.h"

using namespace engine;
using rendertest::Near;

namespace {

// Near compares alpha as well, so even black needs alpha 255 to match an opaque screen.
const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kBlack(0, 0, 0, 255);

class RendererTest : public rendertest::RenderFixture {};

TEST_F(RendererTest, SolidColourAndSkyboxClearTheScreen) {
    auto cam = MakeCamera("Camera", {0, 0, -10}, Color(0.2f, 0.4f, 0.6f, 1));
    StepFrames(1);
    EXPECT_TRUE(renderer().stats().gpu);
    // Two opposite corners and the centre, so a clear that covered only part of the screen would
    // show. The colour arrives without any curve applied: 0.2, 0.4 and 0.6 times 255 give 51, 102
    // and 153.
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, kH - 1}, {kW / 2, kH / 2}})
        EXPECT_TRUE(Near(Pixel(x, y), Color32(51, 102, 153, 255)));
    cam->clearFlags = CameraClearFlags::Skybox;
    // With the skybox flag the clear colour comes from the renderer, not from the camera's own
    // background.
    renderer().skyColor = Color(1, 1, 0, 1);
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), Color32(255, 255, 0, 255)));
}

TEST_F(RendererTest, AColouredBoxCoversTheMiddleAndSitsWhereTheWorldSays) {
    MakeCamera("Camera", {0, 0, -10}, Color::black());
    MakeBox("Box", {0, 0, 0}, Color::green(), {2, 2, 2});
    MakeBox("Right", {5, 0, 0}, Color::red());
    MakeBox("Up", {0, 3, 0}, Color::blue());
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), kGreen));
    // At depth 10 the view reaches 5.77 units up and, at 128:72, about 10.3 units sideways. The
    // boxes end at 5.5 to the right and 3.5 up, so opposite corners stay background.
    EXPECT_TRUE(Near(Pixel(2, 2), kBlack));
    EXPECT_TRUE(Near(Pixel(kW - 2, kH - 2), kBlack));
    // Field of view 60, 10 units away: half the screen height spans 5.77 units.
    const float unitsToPixels = (kH / 2.0f) / (10.0f * std::tan(30.0f * Mathf::Deg2Rad));
    // The scale is 36 / 5.77, about 6.24 pixels a unit. 5 units become 31 pixels and 3 units
    // become 18, after cutting the fraction. Each small box is about 6 pixels wide, so the cut
    // still lands inside it.
    EXPECT_TRUE(Near(Pixel(kW / 2 + static_cast<int>(5 * unitsToPixels), kH / 2), kRed));   // +x is to the right
    EXPECT_TRUE(Near(Pixel(kW / 2, kH / 2 + static_cast<int>(3 * unitsToPixels)), kBlue));  // +y is up
    // Just outside the green box's edge (1 unit from the centre at depth 9).
    const float edge = 1.0f / (9.0f * std::tan(30.0f * Mathf::Deg2Rad)) * (kH / 2.0f);
    // The edge falls 6.93 pixels from the centre and is cut to 6. The probes are therefore at
    // columns 68 and 72, on either side of the true edge near 70.9.
    EXPECT_TRUE(Near(Pixel(kW / 2 + static_cast<int>(edge) - 2, kH / 2), kGreen));
    EXPECT_TRUE(Near(Pixel(kW / 2 + static_cast<int>(edge) + 2, kH / 2), kBlack));
}

TEST_F(RendererTest, DirectionalLightsShadeByAngleOverTheAmbient) {
    MakeCamera("Camera", {0, 0, -10}, Color::black());
    // The last argument asks for a lit material; MakeBox makes unlit ones by default, and those
    // would show the plain colour whatever the light does.
    auto box = MakeBox("Box", {0, 0, 0}, Color(0.5f, 0.5f, 0.5f, 1), {3, 3, 3}, false);
    renderer().ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
    auto sun = SceneObject::Create("Sun");
    auto light = sun->AddComponent<Light>();
    light->intensity = 0.5f;
    // Shining along +z, straight onto the face the camera sees: 0.5 x (0.2 + 0.5).
    StepFrames(1);
    // 0.35 of 255 is 89.25.
    EXPECT_TRUE(Near(Centre(), Color32(89, 89, 89, 255)));
    // From the side (along +x) the seen face gets the ambient only: 0.5 x 0.2.
    sun->transform().SetEulerAngles({0, 90, 0});
    StepFrames(1);
    // 0.1 of 255 is 25.5. The light now runs parallel to the seen face, so its share is zero.
    EXPECT_TRUE(Near(Centre(), Color32(26, 26, 26, 255)));
    // At 60 degrees: 0.5 x (0.2 + 0.5 cos 60).
    sun->transform().SetEulerAngles({0, 60, 0});
    StepFrames(1);
    // cos 60 is 0.5, so the sum is 0.5 x 0.45 = 0.225, or 57.4 of 255.
    EXPECT_TRUE(Near(Centre(), Color32(57, 57, 57, 255)));
    // Unlit materials ignore it.
    box->material.unlit = true;
    StepFrames(1);
    // The material's own 0.5 of 255, with neither ambient nor light applied.
    EXPECT_TRUE(Near(Centre(), Color32(128, 128, 128, 255)));
}

TEST_F(RendererTest, CullingMaskAndLayerDistancesHideObjects) {
    auto cam = MakeCamera("Camera", {0, 0, -10}, Color::black());
    auto box = MakeBox("Box", {0, 0, 0}, Color::green(), {2, 2, 2});
    box->gameObject().layer = 8;
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), kGreen));
    // The mask has one bit for each layer; this clears bit 8 and leaves the others set.
    cam->cullingMask = ~(1 << 8);
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), kBlack));
    // Visibility follows from the last frame drawn: the box is still active, but the only camera
    // skipped it.
    EXPECT_FALSE(box->isVisible());
    // All bits set, so the mask no longer hides anything and the distances below are tested alone.
    cam->cullingMask = -1;
    // 10 units away with its near face at 9: a cull distance of 5 hides it, 12 shows it.
    cam->layerCullDistances[8] = 5;
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), kBlack));
    cam->layerCullDistances[8] = 12;
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), kGreen));
    // Other layers keep the far clip plane.
    cam->layerCullDistances[8] = 0;
    // A layer distance of 0 means no limit of its own. The near face at depth 9 lies beyond a far
    // plane of 8, so nothing of the box is left.
    cam->farClipPlane = 8;
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), kBlack));
}

TEST_F(RendererTest, CamerasDrawInDepthOrderInsideTheirViewports) {
    auto back = MakeCamera("Back", {0, 0, -10}, Color::red(), 0);
    auto front = MakeCamera("Front", {0, 0, -10}, Color::blue(), 1);
    // The rect is in fractions of the screen: columns 0 to 63 here. The probe at column 32 is
    // inside and the one at 96 is outside.
    front->rect = Rect(0, 0, 0.5f, 1);  // left half
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(kW / 4, kH / 2), kBlue));
    // The later camera clears only its own viewport, so the red of the first survives on the
    // right.
    EXPECT_TRUE(Near(Pixel(3 * kW / 4, kH / 2), kRed));
    // Raise the full-screen camera above: it clears everything after the other one.
    back->depth = 2;
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(kW / 4, kH / 2), kRed));
    // A depth-only clear keeps what the cameras below drew.
    back->clearFlags = CameraClearFlags::Depth;
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(kW / 4, kH / 2), kBlue));
    // Three frames have been drawn by now, yet the count is 2: it covers a single frame and does
    // not add up.
    EXPECT_EQ(renderer().stats().cameras, 2);
}

TEST_F(RendererTest, OrthographicCamerasSpanTwiceTheirSize) {
    auto cam = MakeCamera("Camera", {0, 0, -10}, Color::black());
    cam->orthographic = true;
    cam->orthographicSize = 4;  // 8 units over 72 pixels
    MakeBox("Box", {2, 0, 0}, Color::green(), {2, 8.5f, 1});
    StepFrames(1);
    // 72 pixels over 8 units make 9 pixels a unit, whatever the depth.
    const float ppu = kH / 8.0f;
    // The box covers x from 1 to 3. 1.5 units become 13 pixels and fall inside, while 3.2 and 0.8
    // units, at 28 and 7 pixels, fall just outside either edge.
    EXPECT_TRUE(Near(Pixel(kW / 2 + static_cast<int>(1.5f * ppu), kH / 2), kGreen));
    EXPECT_TRUE(Near(Pixel(kW / 2 + static_cast<int>(3.2f * ppu), kH / 2), kBlack));
    EXPECT_TRUE(Near(Pixel(kW / 2 + static_cast<int>(0.8f * ppu), kH / 2), kBlack));
    // The box reaches 4.25 units down and the view only 4, so even row 1 is covered.
    EXPECT_TRUE(Near(Pixel(kW / 2 + static_cast<int>(2 * ppu), 1), kGreen));  // full height
}

TEST_F(RendererTest, MirroredAndRotatedObjectsStillShowTheirOutsideFaces) {
    MakeCamera("Camera", {0, 0, -10}, Color::black());
    // A negative scale on one axis reverses the winding of the triangles on screen, and winding is
    // what back-face culling goes by.
    auto box = MakeBox("Box", {0, 0, 0}, Color::green(), {-2, 2, 2});
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), kGreen));
    box->transform().SetLocalScale({2, 2, 2});
    box->transform().SetEulerAngles({30, 45, 10});
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), kGreen));
    // A plane faces up: seen from below it is culled, from above it shows.
    auto plane = SceneObject::Create("Plane");
    plane->transform().SetPosition({0, -3, 0});
    auto mr = plane->AddComponent<MeshRenderer>();
    mr->mesh = MeshKind::Plane;
    // This replaces the whole material, so the unlit flag has to be set after it.
    mr->material = Material(Color::red());
    mr->material.unlit = true;
    // Leaves the plane as the only thing to draw, so red and black can come only from it and the
    // background.
    box->gameObject().SetActive(false);
    StepFrames(1);
    // The ray through row 2 drops about 0.54 units for each unit ahead. It meets the plane 3 units
    // down after some 5.6 units, near z = -4.4, so the plane must stretch that far from its
    // centre.
    EXPECT_TRUE(Near(Pixel(kW / 2, 2), kRed));  // below the camera, seen from above
    plane->transform().SetPosition({0, 3, 0});  // above the camera: its underside is not drawn
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(kW / 2, kH - 2), kBlack));
    // Half a turn about x points the upward side down without moving the plane's centre.
    plane->transform().SetEulerAngles({180, 0, 0});  // turned over, it faces the camera again
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(kW / 2, kH - 2), kRed));
}

TEST_F(RendererTest, TransparentSurfacesBlendOverWhatIsBehind) {
    MakeCamera("Camera", {0, 0, -10}, Color::black());
    MakeBox("Back", {0, 0, 5}, Color::blue(), {20, 20, 1});
    auto glass = MakeBox("Glass", {0, 0, 0}, Color(1, 0, 0, 0.5f), {3, 3, 0.1f});
    StepFrames(1);
    // Half of red over half of blue gives 127.5 in both channels. Glass drawn before the blue box,
    // or over the bare background, would not give this mix.
    EXPECT_TRUE(Near(Centre(), Color32(128, 0, 128, 255), 4));
    glass->material.color.a = 1;
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), kRed));
}

TEST_F(RendererTest, TexturedMaterialsSampleWithOffsetAndScale) {
    auto tex = std::make_shared<Texture2D>(2, 1, TextureFormat::RGB24);
    // Point filtering keeps the two texels from mixing, so either half of the quad is one pure
    // colour.
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Color::red());
    tex->SetPixel(1, 0, Color::blue());
    tex->Apply();
    MakeCamera("Camera", {0, 0, -10}, Color::black());
    auto quad = SceneObject::Create("Quad");
    quad->transform().SetLocalScale({8, 8, 1});
    auto mr = quad->AddComponent<MeshRenderer>();
    mr->mesh = MeshKind::Quad;
    mr->material.mainTexture = tex;
    mr->material.unlit = true;
    StepFrames(1);
    // The quad is 8 units wide, about 50 pixels. 10 pixels left of the centre is u = 0.3, in the
    // first texel; 10 to the right is u = 0.7, in the second.
    EXPECT_TRUE(Near(Pixel(kW / 2 - 10, kH / 2), kRed));
    EXPECT_TRUE(Near(Pixel(kW / 2 + 10, kH / 2), kBlue));
    // Shift by half: the halves swap.
    mr->material.mainTextureOffset = {0.5f, 0};
    StepFrames(1);
    // u = 0.3 + 0.5 = 0.8 now lands in the second texel.
    EXPECT_TRUE(Near(Pixel(kW / 2 - 10, kH / 2), kBlue));
    // Pixels changed and applied reach the screen.
    tex->SetPixel(0, 0, Color::green());
    tex->Apply();
    StepFrames(1);
    // On this side u = 0.7 + 0.5 = 1.2, which wraps round to 0.2 and so reads the first texel, the
    // one just turned green.
    EXPECT_TRUE(Near(Pixel(kW / 2 + 10, kH / 2), kGreen));
}

TEST_F(RendererTest, CamerasRenderIntoTargetTexturesThatReadPixelsCanRead) {
    auto main = MakeCamera("Main", {0, 0, -10}, Color::blue());
    auto side = MakeCamera("Side", {0, 0, -10}, Color::red(), 5);
    auto target = std::make_shared<RenderTexture>(32, 16);
    // The camera gets only a reference; the shared pointer in this test stays the owner, which the
    // reset further down relies on.
    side->targetTexture = Ref<Object>(target.get());
    MakeBox("Box", {0, 0, 0}, Color::green(), {2, 2, 2});
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(1, 1), kBlue));  // the screen only has the main camera
    // ReadPixels takes its pixels from the active render texture, so the target is made active for
    // the read and released straight after.
    RenderTexture::SetActive(target);
    Texture2D read(32, 16, TextureFormat::RGB24);
    read.ReadPixels(Rect(0, 0, 32, 16), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(Near(read.GetPixel32(0, 0), kRed));
    // In a picture 16 pixels high the box is only about 3 pixels across, so the exact middle is
    // read.
    EXPECT_TRUE(Near(read.GetPixel32(16, 8), kGreen));

    // Rendering one camera on demand, as captures do.
    main->targetTexture = Ref<Object>(target.get());
    main->backgroundColor = Color::black();
    // Draws at once, with no frame stepped. The target was last filled with red by the side
    // camera, so a black corner proves that this call redrew it.
    main->Render();
    RenderTexture::SetActive(target);
    read.ReadPixels(Rect(0, 0, 32, 16), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(Near(read.GetPixel32(0, 0), kBlack));
    // A target that went away leaves the camera drawing to the screen.
    target.reset();
    main->backgroundColor = Color::white();
    // The side camera has lost the same target. At depth 5 it would draw to the screen after the
    // main one and cover the white with red.
    side->SetEnabled(false);
    StepFrames(1);
    EXPECT_TRUE(Near(Pixel(1, 1), Color32(255, 255, 255, 255)));
}

TEST_F(RendererTest, ScreenCapturesSaveWhatWasDrawn) {
    MakeCamera("Camera", {0, 0, -10}, Color::black());
    MakeBox("Box", {0, 0, 0}, Color::green(), {2, 2, 2});
    StepFrames(1);
    const std::string path = dataRoot() + "/shot.png";
    // Everything below reads the saved file, so a failed capture ends the test here.
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
    auto shot = Textures::LoadFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), kW);
    EXPECT_EQ(shot->height(), kH);
    EXPECT_TRUE(Near(shot->GetPixel32(kW / 2, kH / 2), kGreen));
    EXPECT_TRUE(Near(shot->GetPixel32(1, 1), kBlack));
}

TEST_F(RendererTest, ScreenSizeChangesResizeTheScreen) {
    MakeCamera("Camera", {0, 0, -10}, Color::red());
    StepFrames(1);
    App::SetScreenSize(40, 30);
    StepFrames(1);
    ASSERT_TRUE(renderer().screen());
    EXPECT_EQ(renderer().screen()->width(), 40);
    EXPECT_EQ(renderer().screen()->height(), 30);
    // The last pixel of the new size, at its top right. Centre() is of no use here: it still aims
    // at (64, 36), outside 40 by 30.
    EXPECT_TRUE(Near(Pixel(39, 29), kRed));
}

TEST_F(RendererTest, ManyObjectsOfOneShapeDrawInFewCalls) {
    MakeCamera("Camera", {0, 0, -30}, Color::black());
    for (int i = 0; i < 200; ++i)
        MakeBox("Car", {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 0}, Color::red(),
                {0.5f, 0.5f, 0.5f});
    StepFrames(1);
    // The grid spans x from -10 to 9 and y from -5 to 4, while the view at depth 30 reaches 17
    // units up and down, so no box is culled.
    EXPECT_EQ(renderer().stats().objects, 200);
    // Each box has a material of its own, but equal in value; differing positions do not split the
    // batch.
    EXPECT_EQ(renderer().stats().drawCalls, 1);
}

}  // namespace
