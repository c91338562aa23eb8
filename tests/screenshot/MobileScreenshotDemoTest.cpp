// The test scene of the capture handlers: each button requests its kind of capture through the
// manager's instance, clearing empties the folder, the time text shows the local time with its
// milliseconds and releasing Escape quits.
#include "screenshot/MobileScreenshotDemo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/LocalClock.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UITestInput.h"
#include "screenshot/MobileScreenshotAutoShow.h"
#include "screenshot/MobileScreenshotBrowerButton.h"
#include "screenshot/MobileScreenshotManager.h"
#include "screenshot/MobileScreenshotScrollView.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The scene is read from the data folder beside this source file, so the source tree has to be
// present when the test runs.
std::string DemoAssets() { return (std::filesystem::path(__FILE__).parent_path() / "data").string(); }

// Loads the scene afresh for a test and finds the demo and the manager in it; the frame stepped at
// the end comes before any tap.
class MobileScreenshotDemoTest : public testing_support::EngineFixture {
protected:
    MobileScreenshotDemoTest() : EngineFixture({.assetsRoot = DemoAssets()}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("MobileScreenshotDemo"));
        demo = FindObjectOfType<MobileScreenshotDemo>();
        manager = MobileScreenshotManager::Instance();
        ASSERT_TRUE(demo);
        ASSERT_TRUE(manager);
        StepFrames(1);
    }
    void TearDown() override {
        // The replaced clock is shared by the whole process; left in place, it would give later
        // tests a frozen time.
        LocalClock::SetNow({});
        EngineFixture::TearDown();
    }
    // Keeps the preview's picture and waits for it to land.
    void Keep() {
        ASSERT_TRUE(uitest::Tap("KeepButton"));
        // Long enough for the picture's flight to end. The manager must be out of its process
        // before the next capture is requested.
        StepSeconds(1.6f);
        ASSERT_FALSE(manager->inProcess);
    }
    Ref<MobileScreenshotDemo> demo;
    Ref<MobileScreenshotManager> manager;
};

}  // namespace

TEST_F(MobileScreenshotDemoTest, EachButtonTakesItsKindOfCaptureWithItsOwnButtonLocked) {
    struct Case {
        const char* button;
        // A pointer to member, so the table can name the button field that belongs to a tap; it is
        // read from the loaded demo with (*demo).*c.locked.
        Ref<Button> MobileScreenshotDemo::*locked;
    };
    // Counts the files kept so far and also sets the clock, as it is copied into each new time
    // source: the captures fall on seconds 30, 31 and 32.
    int files = 0;
    for (auto c : {Case{"ScreenButton", &MobileScreenshotDemo::screenshotUIButton},
                   Case{"SingleCameraButton", &MobileScreenshotDemo::screenshotSingleCameraButton},
                   Case{"CameraListButton", &MobileScreenshotDemo::screenshotCameraListButton}}) {
        SCOPED_TRACE(c.button);
        // A second apart, so that each capture has a name of its own.
        LocalClock::SetNow([files] { return DateTime{2026, 3, 4, 10, 20, 30 + files, 0}; });
        ASSERT_TRUE(uitest::Tap(c.button));
        StepFrames(1);
        ASSERT_TRUE(manager->inProcess);
        // The manager must hold the very button that was tapped: it is locked while the preview is
        // open and usable again once the picture has landed.
        EXPECT_EQ(manager->screenshotButton, (*demo).*c.locked);
        EXPECT_FALSE(((*demo).*c.locked)->interactable);
        EXPECT_TRUE(manager->screenshotAutoShow->gameObject().activeSelf());
        Keep();
        EXPECT_TRUE(((*demo).*c.locked)->interactable);
        EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths().size(), static_cast<size_t>(++files));
    }
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 3);
}

TEST_F(MobileScreenshotDemoTest, ACameraIndexOutsideTheListTakesNothing) {
    // Registered before the calls that cause it. With two cameras the valid indices are 0 and 1,
    // so 2 is the first one past the end.
    ExpectLogLine("MobileScreenshotDemo: no camera at index 2 of 2");
    demo->GetScreenshotWithSingleCamera(2);
    // The other side of the range: a negative index must be refused too, not used to reach into
    // the list.
    demo->GetScreenshotWithSingleCamera(-1);
    EXPECT_FALSE(manager->inProcess);
    EXPECT_TRUE(MobileScreenshotManager::LoadScreenshotPaths().empty());
}

TEST_F(MobileScreenshotDemoTest, TheClearButtonEmptiesTheFolderAndTheBadgeButtonOpensTheGallery) {
    // Two pictures a second apart give two files, which the gallery's "1 / 2" depends on.
    for (int i = 0; i < 2; ++i) {
        LocalClock::SetNow([i] { return DateTime{2026, 3, 4, 10, 20, 30 + i, 0}; });
        ASSERT_TRUE(uitest::Tap("ScreenButton"));
        StepFrames(1);
        Keep();
    }
    ASSERT_TRUE(uitest::Tap("GalleryButton"));
    StepFrames(2);
    auto view = manager->GalleryView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->gameObject().activeInHierarchy());
    EXPECT_EQ(view->pageIndexText->text, "1 / 2");
    // The open gallery holds the game still, and closing it sets the scale back to 1.
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(uitest::Tap("GalleryCloseButton"));
    StepFrames(1);
    EXPECT_FALSE(view->gameObject().activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1);
    // Tapped after the gallery has closed; the folder is checked at once, without stepping a
    // frame.
    ASSERT_TRUE(uitest::Tap("ClearAllButton"));
    EXPECT_TRUE(MobileScreenshotManager::LoadScreenshotPaths().empty());
}

TEST_F(MobileScreenshotDemoTest, TheTimeTextShowsMillisecondsAndEscapeQuits) {
    // Single digits and a short millisecond value show the padding: 9:5:7 becomes 09:05:07 and 42
    // becomes 042.
    LocalClock::SetNow([] { return DateTime{2026, 3, 4, 9, 5, 7, 42}; });
    StepFrames(1);
    ASSERT_TRUE(demo->timeText);
    EXPECT_EQ(demo->timeText->text, "09:05:07  042");
    EXPECT_FALSE(App::quitRequested());
    // The key stays down for a whole frame, so a quit on the press would already show in the check
    // that follows.
    InputSystem::Get().PressKey(KeyCode::Escape);
    StepFrames(1);
    EXPECT_FALSE(App::quitRequested()) << "on the release, not the press";
    InputSystem::Get().ReleaseKey(KeyCode::Escape);
    StepFrames(1);
    EXPECT_TRUE(App::quitRequested());
}
