/*
 * Runs the screenshot manager through its captures, from the button press to the closing of its
 * lock. A request locks the manager and its button; a screen capture is then taken at the end of
 * the frame, while a camera capture returns its record at once. The picture is scaled, stamped
 * with a logo, saved to the folder and handed to the preview, which keeps the lock and the stopped
 * game while it is shown. Tests that use the callback form must therefore step a frame before they
 * look at the result. The failure cases check that lock, button and time scale all come back.
 */
#include "screenshot/MobileScreenshotManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/App.h"
#include "game/timescale/TimeManager.h"
#include "tests/screenshot/ScreenshotRig.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using screenshottest::ScreenshotRig;

namespace {

class MobileScreenshotManagerTest : public testing_support::EngineFixture {
protected:
    // A second button, so that a test can tell which of two requests the manager took its button
    // from.
    Ref<Button> OtherButton() {
        auto o = SceneObject::Create("OtherButton");
        o->AddComponent<RectTransform>();
        return o->AddComponent<Button>();
    }
};

}  // namespace

TEST_F(MobileScreenshotManagerTest, AScreenCaptureWaitsForTheFrameEndThenSavesShowsAndCallsBack) {
    ScreenshotRig rig;
    EXPECT_FALSE(rig.preview->gameObject().activeSelf()) << "hidden by the manager's initialisation";
    EXPECT_EQ(rig.manager->screenshotTargetSize, Vector2(1280, 720)) << "fitted to the 1280 x 720 screen";
    int calls = 0;
    ScreenshotDataPtr got;
    // The callback writes to locals of the test, which holds because it runs inside StepFrames
    // below, before the test returns.
    rig.manager->GetScreenshot(rig.captureButton, [&](ScreenshotDataPtr r) {
        ++calls;
        got = r;
    });
    EXPECT_TRUE(rig.manager->inProcess);
    EXPECT_FALSE(rig.captureButton->interactable);
    EXPECT_EQ(calls, 0);
    StepFrames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(got));
    EXPECT_TRUE(std::filesystem::exists(got->path));
    EXPECT_EQ(rig.manager->currnetScreenshotData, got);
    EXPECT_TRUE(rig.preview->gameObject().activeSelf());
    EXPECT_EQ(rig.preview->showElement->data, got);
    EXPECT_EQ(got->tex->width(), 1280);
    EXPECT_TRUE(rig.manager->inProcess) << "the lock stays until the preview closes";
}

TEST_F(MobileScreenshotManagerTest, ACaptureWhileBusyLeavesTheRunningOneAndBothButtonsAlone) {
    ScreenshotRig rig;
    auto other = OtherButton();
    int first = 0, second = 0;
    rig.manager->GetScreenshot(rig.captureButton, [&](ScreenshotDataPtr) { ++first; });
    rig.manager->GetScreenshot(other, [&](ScreenshotDataPtr) { ++second; });
    // The refused request must not touch its own button: once disabled it would stay so, since the
    // manager remembers and releases only the first one.
    EXPECT_TRUE(other->interactable);
    EXPECT_FALSE(rig.captureButton->interactable);
    EXPECT_EQ(rig.manager->screenshotButton, rig.captureButton);
    EXPECT_FALSE(rig.manager->GetScreenshot(std::vector<Ref<Camera>>{}, other));
    StepFrames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // A single file proves that the second request was dropped and not queued for a later frame.
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths().size(), 1u);
}

TEST_F(MobileScreenshotManagerTest, TheOneCameraFormWithoutACameraReturnsNoneAndTakesNoLock) {
    ScreenshotRig rig;
    // The missing camera has to be noticed before anything is locked, as no preview would follow
    // whose closing could unlock it.
    EXPECT_FALSE(rig.manager->GetScreenshot(Ref<Camera>(), rig.captureButton));
    EXPECT_FALSE(rig.manager->inProcess);
    EXPECT_TRUE(rig.captureButton->interactable);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MobileScreenshotManagerTest, ACameraCaptureRendersAtOnceAndGivesTheCamerasBackTheScreen) {
    ScreenshotRig rig;
    auto cam = SceneObject::Create("Cam")->AddComponent<Camera>();
    auto record = rig.manager->GetScreenshot(cam, rig.captureButton);
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(record));
    // An empty target means the camera draws to the screen again. Left set, it would go on drawing
    // into the capture's texture.
    EXPECT_FALSE(cam->targetTexture);
    EXPECT_TRUE(std::filesystem::exists(record->path));
    EXPECT_TRUE(rig.preview->gameObject().activeSelf());
    EXPECT_TRUE(rig.manager->inProcess);
    EXPECT_EQ(Time::timeScale(), 0) << "the preview holds the game";
}

TEST_F(MobileScreenshotManagerTest, AFailedSaveReleasesTheLockAndGivesTheGameItsTimeBack) {
    ScreenshotRig rig;
    // With the limit on, the picture would be scaled down to a size that can be saved. Off, the
    // full width of 70000 reaches the JPG encoder, whose format ends at 65535.
    rig.manager->limitScreenshotSize = false;
    App::SetScreenSize(70000, 2);  // wider than a JPG can be
    ExpectLogLine("Save Screenshot Error : ");
    ScreenshotDataPtr got;
    rig.manager->GetScreenshot(rig.captureButton, [&](ScreenshotDataPtr r) { got = r; });
    EXPECT_EQ(Time::timeScale(), 0);
    StepFrames(1);
    // The callback is still run on failure and gets a record that is not null but counts as empty,
    // so callers need IsNullOrEmpty and not a plain null test.
    EXPECT_TRUE(got && ScreenshotData::IsNullOrEmpty(got));
    EXPECT_FALSE(rig.manager->inProcess);
    EXPECT_TRUE(rig.captureButton->interactable);
    EXPECT_FALSE(rig.preview->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    // Further frames show that no leftover hold stops the game again after the release.
    StepFrames(2);
    EXPECT_EQ(TimeManager::scale(), 1);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MobileScreenshotManagerTest, AnOffPreviewRefusesAndTheLockGoesAtOnceWithoutHoldingTheGame) {
    ScreenshotRig rig;
    rig.preview->enableAutoShow = false;
    rig.manager->GetScreenshot(rig.captureButton, {});
    // Checked before the frame step: unlike a capture with a working preview, this one must not
    // stop the game even for the frame it waits.
    EXPECT_EQ(Time::timeScale(), 1);
    StepFrames(1);
    EXPECT_FALSE(rig.manager->inProcess);
    EXPECT_FALSE(rig.preview->gameObject().activeSelf());
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths().size(), 1u) << "the picture is saved all the same";
}

TEST_F(MobileScreenshotManagerTest, WithoutAManagerInTheSceneTheTemplatesCopyIsMadeAndInitialised) {
    auto manager = MobileScreenshotManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->gameObject().name, "MobileScreenshotManager(Clone)");
    EXPECT_TRUE(manager->initFlag);
    EXPECT_TRUE(manager->screenshotLogo) << "the template carries the logo";
    EXPECT_EQ(manager->screenshotLogotAnchor, LogoAnchor::LowerRight);
    ASSERT_TRUE(manager->screenshotAutoShow);
    EXPECT_FALSE(manager->screenshotAutoShow->gameObject().activeSelf());
    EXPECT_EQ(manager->screenshotTargetSize, Vector2(1280, 720));
    // A second call returns the same object, so the copy is made once and then reused.
    EXPECT_EQ(MobileScreenshotManager::Instance(), manager);
    EXPECT_EQ(MobileScreenshotManager::GetShortTypeName<MobileScreenshotManager>(), "MobileScreenshotManager");
}

TEST_F(MobileScreenshotManagerTest, ProcessingScalesToTheTargetAndStampsTheLogoAtTheLowerRight) {
    ScreenshotRig rig;
    rig.manager->screenshotTargetSize = {64, 32};
    auto logo = std::make_shared<Texture2D>(8, 4, TextureFormat::RGB24);
    // 32 white pixels fill the 8 x 4 logo.
    logo->SetPixels32(std::vector<Color32>(32, Color32(255, 255, 255, 255)));
    rig.manager->screenshotLogo = logo;
    auto source = std::make_shared<Texture2D>(128, 64, TextureFormat::RGB24);
    auto out = rig.manager->DealScreenShot(source);
    EXPECT_EQ(out->width(), 64);
    // The logo covers x 56 to 63 of the 64 wide result, since 64 - 8 = 56, and row 0 is the bottom
    // one. Pixel 63 is thus white, and 55, just left of the logo, keeps the source's black.
    EXPECT_EQ(out->GetPixel32(63, 0).r, 255);
    EXPECT_EQ(out->GetPixel32(55, 0).r, 0);
    rig.manager->addLogo = false;
    rig.manager->limitScreenshotSize = false;
    // With no scaling and no logo the very same texture comes back, not a copy, so a caller may
    // not assume it owns a separate picture.
    EXPECT_EQ(rig.manager->DealScreenShot(source), source);
}
