// The camera form of the capture: the cameras drawn in order into one target with a depth
// buffer, read back and saved, and the cameras given back to the screen.
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "tests/engine/render_gl/RenderFixture.h"
#include "tests/screenshot/ScreenshotRig.h"

using namespace engine;
using rendertest::Near;

namespace {

class CameraCaptureTest : public rendertest::RenderFixture {};

}  // namespace

TEST_F(CameraCaptureTest, CamerasDrawInOrderIntoOnePictureAndGoBackToTheScreen) {
    screenshottest::ScreenshotRig rig;
    rig.manager->addLogo = false;
    auto back = MakeCamera("Back", {0, 0, -10}, Color::red());
    // A second camera that keeps the first one's colour and draws a green box over it; the box
    // behind a nearer blue one shows the depth buffer at work.
    auto front = MakeCamera("Front", {0, 0, -10}, Color::black(), 1);
    front->clearFlags = CameraClearFlags::Depth;
    MakeBox("Far", {0, 0, 5}, Color::green(), {4, 4, 1});
    MakeBox("Near", {0, 0, 0}, Color::blue(), {1, 1, 1});
    StepFrames(1);
    auto record = rig.manager->GetScreenshot(std::vector<Ref<Camera>>{back, front}, rig.captureButton);
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(record));
    const auto& tex = *record->tex;
    ASSERT_EQ(tex.width(), kW);
    EXPECT_TRUE(Near(tex.GetPixel32(kW / 2, kH / 2), Color32(0, 0, 255, 255))) << "the near box";
    EXPECT_TRUE(Near(tex.GetPixel32(kW / 2 + 6, kH / 2), Color32(0, 255, 0, 255))) << "the far box around it";
    EXPECT_TRUE(Near(tex.GetPixel32(1, 1), Color32(255, 0, 0, 255))) << "the first camera's background";
    EXPECT_FALSE(RenderTexture::active());
    StepFrames(1);  // the cameras draw to the screen again
    EXPECT_TRUE(Near(Pixel(1, 1), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Centre(), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(rig.manager->inProcess);
}
