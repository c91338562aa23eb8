/*
 * Plays the capture preview forward in hundredths of a second and checks where its picture is, how
 * large and how far turned at chosen moments. A test builds a rig, steps a frame so that the badge
 * registers, takes a capture and then keeps it, discards it or lets the preview hide itself. A
 * kept picture flies for about 1.35 s, and only its arrival, or a new capture cutting it short,
 * raises the gallery count. That count, its stored copy and the time scale live outside the rig,
 * so tests that build several rigs have to clean up between them.
 */
#include "screenshot/MobileScreenshotAutoShow.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/Prefs.h"
#include "game/timescale/TimeManager.h"
#include "tests/screenshot/ScreenshotRig.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using screenshottest::ScreenshotRig;

namespace {

// The moments checked lie as little as 0.05 s from a phase's end, so the step has to be much finer
// than that.
constexpr float kStep = 0.01f;

class MobileScreenshotAutoShowTest : public testing_support::EngineFixture {
protected:
    // A capture shown in the preview; returns its record.
    ScreenshotDataPtr Capture(ScreenshotRig& rig) {
        ScreenshotDataPtr got;
        // The callback fills a local through a reference, so it must come within the single frame
        // stepped below; if it has not, the caller gets a null record.
        rig.manager->GetScreenshot(rig.captureButton, [&](ScreenshotDataPtr r) { got = r; });
        StepFrames(1, kStep);
        return got;
    }
    void Run(float seconds) { StepSeconds(seconds, kStep); }
    // Angles are read in the range 0 to 360, so a turn to -25 degrees appears as 335.
    static float Angle(const Transform& t) { return t.localEulerAngles().z; }
    // The fallback of -1 keeps a missing key apart from a stored zero.
    static int Stored() { return Prefs::GetInt(MobileScreenshotBrowerButton::kElementCountKey, -1); }
};

}  // namespace

TEST_F(MobileScreenshotAutoShowTest, TheKeepFlightFollowsItsTimelineAndCountsThePictureAtItsEnd) {
    ScreenshotRig rig;
    StepFrames(1, kStep);  // the badge registers
    Capture(rig);
    Run(0.05f);  // the preview's first frame records its placement
    Transform& root = rig.root->transform();
    const Vector3 start = root.localPosition();
    // Time zero of the flight; the times in the notes below count from here.
    rig.preview->SaveCurrentScreenshot();
    EXPECT_FALSE(rig.keep->activeSelf());
    EXPECT_FALSE(rig.discard->activeSelf());
    Run(0.4f);
    // 0.4 s: at the end scale (a tenth of the diagonal, doubled), turned by 20 degrees, at the first stop.
    EXPECT_NEAR(root.localScale().x, 0.2f, 0.002f);
    EXPECT_NEAR(Angle(root), 20, 0.5f);
    EXPECT_NEAR((root.position() - rig.firstStop->transform().position()).magnitude(), 0, 0.5f);
    Run(0.15f);  // resting until 0.6 s
    EXPECT_NEAR(root.localScale().x, 0.2f, 0.002f);
    EXPECT_NEAR((root.position() - rig.firstStop->transform().position()).magnitude(), 0, 0.5f);
    // The second phase starts at 0.6 s. Its turn takes 0.25 s of it, and 20 - 45 = -25, which is
    // read as 335.
    Run(0.3f);  // 0.85 s: the -45 degree turn is done
    EXPECT_NEAR(Angle(root), 335, 0.5f);
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
    // The phase lasts from 0.6 to 1.35 s, so at 1.3 s the picture is still under way and must not
    // have been counted.
    Run(0.45f);  // 1.3 s: nearly at the button, nearly done turning
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
    // 0.7 of the 0.75 s second phase, linear: from 0.2 towards 0.025.
    EXPECT_NEAR(root.localScale().x, 0.2f - 0.175f * 0.7f / 0.75f, 0.004f);
    // The scale expected above works out as 0.2 - 0.163 = 0.037.
    EXPECT_LT((root.position() - rig.badge->transform().position()).magnitude(), 60);
    EXPECT_TRUE(rig.manager->inProcess);
    Run(0.1f);  // 1.4 s: counted, closed, and back in place
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 1);
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(log.Contains("EndShowAnimation"));
    EXPECT_FALSE(rig.preview->gameObject().activeSelf());
    EXPECT_FALSE(rig.manager->inProcess);
    EXPECT_TRUE(rig.captureButton->interactable);
    // The same root object is used for the next capture, so the flight has to give back its scale,
    // place and angle, or the next preview would start small and off to the side.
    EXPECT_EQ(root.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(root.localPosition(), start);
    EXPECT_NEAR(Angle(root), 0, 0.01f);
    EXPECT_TRUE(rig.keep->activeSelf());
    EXPECT_EQ(rig.preview->bgMask->color, rig.preview->initBgMaskColor);
}

TEST_F(MobileScreenshotAutoShowTest, TheEndScaleFollowsTheGalleryButtonsSizeWithinItsLimits) {
    struct Case {
        float w, h;  // the gallery button's rectangle
        bool active;
        float scale;
    };
    // With 80 x 45 the scale is 0.2. A button 2.5 times as large would give 0.5 but is held to
    // 0.25, and 1 x 1 would give about 0.003 but is raised to 0.01. A hidden button gives no size
    // to go by, so 0.25 is used.
    for (auto c : {Case{80, 45, true, 0.2f}, Case{200, 112.5f, true, 0.25f}, Case{1, 1, true, 0.01f},
                   Case{80, 45, false, 0.25f}}) {
        SCOPED_TRACE(std::to_string(c.w) + (c.active ? "" : " hidden"));
        ScreenshotRig rig;
        StepFrames(1, kStep);
        // Size and visibility are set before the capture, so that the flight finds them when it
        // works out its end scale and target.
        rig.badge->rootTransform->SetSizeDelta({c.w, c.h});
        rig.badge->gameObject().SetActive(c.active);
        rig.preview->animationSavePosition = rig.savePosition;
        Capture(rig);
        Run(0.05f);
        rig.preview->SaveCurrentScreenshot();
        // Falls in the rest between 0.4 and 0.6 s, when the first phase's end scale stands still.
        Run(0.45f);
        EXPECT_NEAR(rig.root->transform().localScale().x, c.scale, 0.001f);
        Run(0.9f);  // the flight ends where it aimed
        // With the badge hidden the picture heads for the preview's own save position.
        const Vector3 aim = c.active ? rig.badge->transform().position() : rig.savePosition->transform().position();
        EXPECT_LT((rig.root->transform().position() - aim).magnitude(), 1);
        Run(0.2f);
        EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 1) << "counted with or without the button";
        // The count outlives the rig, so without clearing it the next case would end at 2.
        MobileScreenshotBrowerButton::ClearElementCount();
        // The search includes inactive objects. The old managers must be gone before the next rig
        // is built, and the frame after this lets the destruction take effect.
        for (auto& o : FindObjectsOfType<MobileScreenshotManager>(true)) Destroy(&o->gameObject());
        StepFrames(1, kStep);
    }
}

TEST_F(MobileScreenshotAutoShowTest, AutoHideShowsWithoutButtonsForFourSecondsThenKeepsThePicture) {
    ScreenshotRig rig;
    rig.preview->autoHide = true;
    StepFrames(1, kStep);
    Capture(rig);
    EXPECT_FALSE(rig.keep->activeSelf());
    // One step of 0.01 s has already run inside Capture, hence the tolerance.
    EXPECT_NEAR(rig.preview->intervalLeft, 4, 0.02f);
    Run(3.9f);
    EXPECT_FALSE(rig.preview->flightRunning());
    EXPECT_EQ(rig.preview->canvasGroup->alpha, 1);
    // About 4.1 s after the capture: the four seconds are over and the keep flight has begun.
    Run(0.2f);
    EXPECT_TRUE(rig.preview->flightRunning());
    // Near 4.7 s the half-second fade is done, but the flight lasts until about 5.35 s. The game
    // is therefore released before the picture is counted.
    Run(0.6f);  // the fade-out took at least 0.5 s: closed while the picture still flies
    EXPECT_FALSE(rig.preview->gameObject().activeSelf());
    EXPECT_FALSE(rig.manager->inProcess);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
    Run(0.8f);
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 1);
    EXPECT_FALSE(rig.preview->flightRunning());
}

TEST_F(MobileScreenshotAutoShowTest, AutoHideWithoutADurationFadesAtOnceAndCountsNothing) {
    ScreenshotRig rig;
    rig.preview->autoHide = true;
    rig.preview->autoHideShowDuration = 0;
    StepFrames(1, kStep);
    Capture(rig);
    Run(0.6f);
    EXPECT_FALSE(rig.preview->gameObject().activeSelf());
    EXPECT_FALSE(rig.preview->flightRunning());
    // Longer than a whole flight, so a picture wrongly sent off would have been counted by now.
    Run(2);
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
    EXPECT_FALSE(rig.manager->inProcess);
}

TEST_F(MobileScreenshotAutoShowTest, TheBadgeDotGrowsPulsesAndShrinks) {
    ScreenshotRig rig;
    StepFrames(1, kStep);
    Transform& dot = *rig.dot;
    EXPECT_EQ(dot.localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(rig.count->text, "0");
    MobileScreenshotBrowerButton::AddElementCount(1);
    EXPECT_EQ(rig.count->text, "1");
    float most = 0;
    // The peak lies somewhere inside the half second, so the scale is sampled after each frame;
    // looking only at the end would show 1 and miss the overshoot.
    for (int i = 0; i < 50; ++i) {
        StepFrames(1, kStep);
        most = std::max(most, dot.localScale().x);
    }
    EXPECT_GT(most, 1.05f) << "out-back overshoots";
    EXPECT_EQ(dot.localScale(), Vector3(1, 1, 1));
    // The dot is already visible, so a further picture makes it swell to 1.2 and return instead of
    // growing from nothing.
    MobileScreenshotBrowerButton::AddElementCount(1);
    Run(0.2f);
    EXPECT_NEAR(dot.localScale().x, 1.2f, 0.01f);
    Run(0.2f);
    EXPECT_NEAR(dot.localScale().x, 1, 0.01f);
    MobileScreenshotBrowerButton::ClearElementCount();
    // Shrinking takes about 0.2 s: still visible at 0.1 s and exactly zero at 0.21 s.
    Run(0.1f);
    EXPECT_GT(dot.localScale().x, 0.05f);
    Run(0.11f);
    EXPECT_EQ(dot.localScale().x, 0);
    EXPECT_EQ(Stored(), 0);
    // A negative count is taken as zero.
    MobileScreenshotBrowerButton::FreshElementCount(-3);
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
}

TEST_F(MobileScreenshotAutoShowTest, AGamePausedBeforeTheCaptureIsStillPausedWhenThePreviewCloses) {
    struct Case {
        float gameScale;
    };
    // Zero is the case of a game already paused; it must not be set running by the preview's end,
    // so the scale from before the capture is restored and not simply 1.
    for (auto c : {Case{0}, Case{1}, Case{0.5f}}) {
        SCOPED_TRACE(c.gameScale);
        ScreenshotRig rig;
        StepFrames(1, kStep);
        TimeManager::SetScale(c.gameScale);
        Capture(rig);
        // The engine's scale is held at zero while the preview is up, yet the flight below still
        // finishes, so it cannot be running on scaled time.
        EXPECT_EQ(Time::timeScale(), 0);
        Run(1);
        EXPECT_EQ(Time::timeScale(), 0) << "held while shown";
        rig.preview->SaveCurrentScreenshot();
        Run(1.5f);
        EXPECT_FALSE(rig.preview->gameObject().activeSelf());
        EXPECT_EQ(TimeManager::scale(), c.gameScale);
        EXPECT_EQ(Time::timeScale(), c.gameScale);
        // Some further frames give a late correction the chance to show itself in the log.
        Run(0.2f);
        EXPECT_EQ(Time::timeScale(), c.gameScale);
        EXPECT_FALSE(log.Contains("Fix TimeSale")) << "restored at once, not corrected later";
        for (auto& o : FindObjectsOfType<MobileScreenshotManager>(true)) Destroy(&o->gameObject());
        StepFrames(1, kStep);
    }
}

TEST_F(MobileScreenshotAutoShowTest, ANewCaptureDuringAnOldFlightKeepsItsPreviewAndTheOldPictureIsCounted) {
    ScreenshotRig rig;
    rig.preview->autoHide = true;
    StepFrames(1, kStep);
    Capture(rig);
    Run(4.7f);  // the old preview has faded and closed; its picture flies until about 5.35 s
    ASSERT_FALSE(rig.preview->gameObject().activeSelf());
    ASSERT_TRUE(rig.preview->flightRunning());
    Run(1.0f - 0.7f);  // a new capture a second later, so it gets a name of its own
    auto second = Capture(rig);
    ASSERT_FALSE(ScreenshotData::IsNullOrEmpty(second));
    // The new capture finishes the old flight at once, at about 5 s instead of 5.35 s, so its
    // picture is counted early and not lost.
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 1) << "the old picture was kept";
    Run(1.0f);  // past the old flight's end
    // Had the old flight gone on, its end would have closed this preview and let the game run
    // again.
    EXPECT_TRUE(rig.preview->gameObject().activeSelf());
    EXPECT_EQ(rig.preview->canvasGroup->alpha, 1);
    EXPECT_EQ(rig.preview->showElement->data, second);
    EXPECT_TRUE(rig.manager->inProcess);
    EXPECT_EQ(Time::timeScale(), 0);
    // Six seconds after the second capture its own four-second wait and flight are both over,
    // which makes the count 2.
    Run(5);
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 2);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MobileScreenshotAutoShowTest, WithoutABadgeKeepingCountsOnFromTheStoredNumber) {
    // Written before the rig exists, as if left by an earlier run; with no badge to hold the
    // number, keeping has to read it from the store.
    Prefs::SetInt(MobileScreenshotBrowerButton::kElementCountKey, 5);
    ScreenshotRig rig(false);
    Capture(rig);
    rig.preview->SaveCurrentScreenshot();
    Run(1.5f);
    EXPECT_EQ(Stored(), 6);
}

TEST_F(MobileScreenshotAutoShowTest, DiscardingDeletesTheFileSlidesAwayAndCountsNothing) {
    ScreenshotRig rig;
    StepFrames(1, kStep);
    auto record = Capture(rig);
    Run(0.05f);
    rig.preview->DiscardCurrentScreenshot();
    // The file is gone before any frame is stepped; only the slide takes time.
    EXPECT_FALSE(std::filesystem::exists(record->path));
    // The slide lasts about one second, so the preview is still open at 0.9 s and closed at 1.05
    // s.
    Run(0.9f);
    EXPECT_TRUE(rig.preview->gameObject().activeSelf());
    Run(0.15f);
    EXPECT_FALSE(rig.preview->gameObject().activeSelf());
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
    EXPECT_FALSE(rig.manager->inProcess);
}

TEST_F(MobileScreenshotAutoShowTest, ADelayedPreviewShowsAfterItsDelayOfUnscaledTime) {
    ScreenshotRig rig;
    rig.preview->delayShow = 1;
    rig.preview->autoHide = true;
    StepFrames(1, kStep);
    Capture(rig);
    EXPECT_FALSE(rig.preview->gameObject().activeSelf());
    Run(0.95f);
    EXPECT_FALSE(rig.preview->gameObject().activeSelf());
    Run(0.1f);
    EXPECT_TRUE(rig.preview->gameObject().activeSelf());
    // About 0.06 s after appearing, some 3.94 s are left; a countdown begun at the capture would
    // stand near 2.94.
    EXPECT_GT(rig.preview->intervalLeft, 3.9f) << "the countdown starts only once shown";
}
