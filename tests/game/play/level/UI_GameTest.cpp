// The in-level screen of level 1: steering eased from the held button, pedals and gears through
// the on-screen controls, the camera views with the guide arrow's poses, the win sequence and
// the way on to the next level.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "game/flow/screens/UI_Pause.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/level/GameTime.h"
#include "tests/game/play/LevelTestKit.h"

using namespace engine;

namespace {

// Frames of dt until the steering, easing from `from` towards the button target, reaches or
// passes `to`.
int FramesToReach(float from, float target, float to, float dt) {
    float aa = from;
    // The direction comes from the start and end values, not from the target. Going from 1 to 0
    // with target -1 counts as falling and stops at the centre; equal ends give 0 frames.
    const bool rising = to > from;
    int frames = 0;
    // The limit keeps a step that makes no progress from looping forever; 1000 frames then miss
    // the expected time.
    while ((rising ? aa < to : aa > to) && frames < 1000) {
        aa = UI_Game::EaseSteer(aa, target, dt);
        ++frames;
    }
    return frames;
}

TEST(SteeringEaseTest, TimingsOfLocksReleasesAndReversals) {
    const float dt = 1.0f / 60;
    struct Case {
        float from, target, to;
        float seconds;
    };
    // From 0 to 1 the first step adds 2/60 and the other 58 add 1/60 each, 59 frames in all. From
    // 1 to -1 takes 30 frames to the centre and the same 59 beyond it, 89 in all.
    for (auto c :
         {Case{1, 0, 0, 0.5f},                                  // releasing a full lock: 2 per second
          Case{0, 1, 1, 59 / 60.0f},                            // first step at 2 per second, then 1 per second
          Case{1, -1, 0, 0.5f},                                 // reversing: to the centre at 2 per second
          Case{1, -1, -1, 89 / 60.0f}, Case{0.5f, 1, 1, 0.5f},  // building a lock from the same side: 1 per second
          Case{-0.5f, 0, 0, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Rounding may cost one frame more or less, hence a tolerance of just over one frame.
        EXPECT_NEAR(FramesToReach(c.from, c.target, c.to, dt) * dt, c.seconds, 1.01f * dt);
    }
    EXPECT_FLOAT_EQ(UI_Game::EaseSteer(0.3f, 0.3f, dt), 0.3f);
    EXPECT_FLOAT_EQ(UI_Game::EaseSteer(0.2f, 1, 0), 0.2f) << "no game time, no steering";
}

class UI_GameTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(PlayLevel(1));
    }
    static Color SpriteColor(const Ref<UIItem>& item) { return item->GetComponent<SpriteRenderer>()->color; }
    // The look of a pedal or steering button at rest: white at 0.6 alpha. The gear not chosen is
    // grey as well.
    const Color released{1, 1, 1, 0.6f};
};

TEST_F(UI_GameTest, FirstFrameLiftsTheScreenAndHidesTheHints) {
    EXPECT_NEAR(screen->transform().position().y, 300, 1e-3f);
    EXPECT_NEAR(screen->transform().Find("Camera")->position().y, 300, 1e-3f) << "the camera stays where it was";
    // Both sets of hint images, progress bar, picture and background, have to be off after the
    // first frame.
    for (auto* image : {&screen->progressBar, &screen->p_img, &screen->p_bg, &screen->progressBar02, &screen->p_img02,
                        &screen->p_bg02})
        EXPECT_FALSE((*image)->gameObject().activeSelf());
    EXPECT_EQ(Audio::CurrentMusic(), "gameBgm");
    EXPECT_EQ(SpriteColor(screen->gasButton), released);
    EXPECT_EQ(SpriteColor(screen->DBtn), Color::white());
    EXPECT_EQ(SpriteColor(screen->RBtn), Color(0.6f, 0.6f, 0.6f, 0.6f));
    EXPECT_EQ(screen->oldCameraName, "Camera1");
    EXPECT_EQ(screen->defaultCameraView, 0);
    // This key counts the starts of level 1 and is separate from "level", which holds the
    // progress.
    EXPECT_EQ(Prefs::GetInt("Level1"), 1) << "the level start is counted once";
    EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), 1) << "one interstitial request on the first frame";
}

TEST_F(UI_GameTest, SteeringButtonsEaseTheCarsSteering) {
    Hold("RightButton", leveltest::kSteer);
    EXPECT_EQ(SpriteColor(screen->rightBtn), Color::white());
    // A full lock takes 59/60 s, so 1.1 s is enough. The value must land on exactly 1, with no
    // overshoot.
    ASSERT_TRUE(StepUntil([&] { return screen->aa == 1; }, 1.1f, kDt));
    EXPECT_FLOAT_EQ(car->currentSteerInput, 1);
    EXPECT_FLOAT_EQ(car->wfl->steerAngle, 30);
    Lift(leveltest::kSteer);
    EXPECT_EQ(SpriteColor(screen->rightBtn), released);
    // At 2 per second 0.45 s takes off 0.9 and leaves about 0.1; the 0.1 s that follows passes the
    // centre, where the steering must stop at exactly 0.
    StepSeconds(0.45f, kDt);
    EXPECT_GT(screen->aa, 0);
    StepSeconds(0.1f, kDt);
    EXPECT_EQ(screen->aa, 0) << "a released lock is back at the centre after 0.5 s";
}

TEST_F(UI_GameTest, LeftPressedWhileRightIsHeldTakesOverAtOnce) {
    Hold("RightButton", leveltest::kSteer);
    // A second finger, so both buttons are really down together. The later press wins and clears
    // the flag of the right button although its finger has not moved.
    Hold("LeftButton", leveltest::kTap);
    EXPECT_TRUE(screen->isPressDownLeftBtn);
    EXPECT_FALSE(screen->isPressDownRightBtn);
    EXPECT_EQ(screen->tempNum, -1);
    // The late release belongs to a button that no longer steers, so it must not reset the
    // direction to 0.
    Lift(leveltest::kSteer);  // right comes up afterwards
    EXPECT_TRUE(screen->isPressDownLeftBtn);
    EXPECT_EQ(screen->tempNum, -1);
    Lift(leveltest::kTap);
    EXPECT_EQ(screen->tempNum, 0);
}

TEST_F(UI_GameTest, GearDecidesTheSignOfTheNextGasPress) {
    Tap("RButton");
    EXPECT_FALSE(screen->isPressDBtn);
    EXPECT_EQ(SpriteColor(screen->RBtn), Color::white());
    EXPECT_EQ(SpriteColor(screen->DBtn), Color(0.6f, 0.6f, 0.6f, 0.6f));
    Hold("GasButton", leveltest::kPedal);
    EXPECT_EQ(car->currentMotoInput, -1);
    EXPECT_FALSE(gm().SliderTouchIsActive);
    // Changing gear under a held pedal leaves the drive as it was; only the press at the end of
    // the test picks up the new direction.
    Tap("DButton");  // while the gas is held
    EXPECT_EQ(car->currentMotoInput, -1);
    Lift(leveltest::kPedal);
    EXPECT_EQ(car->currentMotoInput, 0);
    EXPECT_TRUE(gm().SliderTouchIsActive);
    Hold("GasButton", leveltest::kPedal);
    EXPECT_EQ(car->currentMotoInput, 1);
}

TEST_F(UI_GameTest, WithoutControlTheGasDoesNothingButTheBrakeWorks) {
    gm().isCanControll = false;
    Hold("GasButton", leveltest::kPedal);
    EXPECT_EQ(car->currentMotoInput, 0);
    EXPECT_EQ(SpriteColor(screen->gasButton), released);
    // The ignored press must have no side effect either: the drag flag is cleared only by a pedal
    // that takes hold.
    EXPECT_TRUE(gm().SliderTouchIsActive);
    Lift(leveltest::kPedal);
    Hold("BrakeButton", leveltest::kPedal);
    EXPECT_TRUE(car->currentBreakDownInput);
    EXPECT_EQ(SpriteColor(screen->breakeButton), Color::white());
    EXPECT_FALSE(gm().SliderTouchIsActive);
}

TEST_F(UI_GameTest, ViewButtonCyclesTheViewsAndPosesTheArrow) {
    ASSERT_TRUE(Arrow::instanse);
    Transform& arrow = *Arrow::instanse->mTransform;
    struct View {
        const char* name;
        Vector3 pose;
        float scale;
    };
    // In the order the taps reach them: the level starts in Camera1, so the first tap gives
    // Camera2 and the third wraps round to Camera1.
    const View views[] = {{"Camera2", {0, 2.66f, 4.71f}, 0.8f},
                          {"Camera3", {0, 1.015f, 5.759f}, 0.6f},
                          {"Camera1", {0, 3.118f, 3.984f}, 0.8f}};
    // The first view's pose is already in place before the first tap.
    EXPECT_EQ(arrow.localPosition(), Vector3(0, 3.118f, 3.984f));
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        Tap("ViewButton");
        EXPECT_EQ(screen->sf->cameraName, v.name);
        EXPECT_EQ(screen->oldCameraName, v.name);
        EXPECT_EQ(arrow.localPosition(), v.pose);
        EXPECT_EQ(arrow.localScale(), Vector3(v.scale, v.scale, v.scale));
    }
    EXPECT_EQ(screen->viewIndex, 0);
    gm().isCanControll = false;
    Tap("ViewButton");
    EXPECT_EQ(screen->viewIndex, 0) << "ignored without control";
}

TEST_F(UI_GameTest, ViewListsOfDifferentLengthsUseTheirCommonPart) {
    screen->cameraList = {"Camera1", "Camera2", "Camera3", "Camera4"};
    // Four names but only two poses leave two complete views, so index 3 becomes 3 mod 2 = 1.
    screen->arrayInitPosesList.resize(2);
    screen->FreshToCameraIndex(3);
    EXPECT_EQ(screen->viewIndex, 1) << "3 wraps within the two views that have every entry";
    EXPECT_EQ(screen->sf->cameraName, "Camera2");
    EXPECT_TRUE(log.Contains("differ in length"));
    // With no view at all there is nothing to wrap by, so the call has to stop before that and
    // keep the current index.
    screen->cameraList.clear();
    screen->FreshToCameraIndex(0);
    EXPECT_EQ(screen->viewIndex, 1) << "no views: nothing changes";
    EXPECT_TRUE(log.Contains("no view to select"));
}

TEST_F(UI_GameTest, WinSequenceOpensTheWinPanelOnceAndNotAfterALoss) {
    screen->ShowWin();
    EXPECT_TRUE(gm().isWin);
    EXPECT_FALSE(gm().isCanControll);
    EXPECT_FALSE(gm().IsComputeTime);
    // The win also takes the drive off the wheels, so the car does not push on while the panel is
    // on its way.
    EXPECT_EQ(car->wfl->motorTorque, 0);
    screen->ShowWin();  // a second objective reporting
    StepSeconds(1.1f, kDt);
    EXPECT_EQ(Count("UI_Win(Clone)"), 1);
    EXPECT_EQ(Audio::CountPlayed("win"), 1);
    EXPECT_FALSE(Audio::IsMusicPlaying());
    // A second sequence started by the repeated call would have opened its panel by now.
    StepSeconds(1.5f, kDt);
    EXPECT_EQ(Count("UI_Win(Clone)"), 1);
}

TEST_F(UI_GameTest, ShowWinAfterALossDoesNothing) {
    // The loss comes first and stands; the 1.2 s below is longer than a win panel needs to open.
    gm().LoseLevel();
    screen->ShowWin();
    StepSeconds(1.2f, kDt);
    EXPECT_FALSE(gm().isWin);
    EXPECT_EQ(Count("UI_Win(Clone)"), 0);
    EXPECT_EQ(Count("UI_Lose(Clone)"), 1);
}

TEST_F(UI_GameTest, PauseAsksForTheInterstitialBeforeThePanelIsMade) {
    // What stood on the screen when the request went out.
    int requests = 0;
    // Both start at the opposite of what is expected, so the checks fail if the sink never runs.
    bool panelAlready = false, sliderThen = true;
    const int sink = Log::AddSink([&](const LogLine& l) {
        // Searching from position 0 only matches lines that begin with this text; all others are
        // skipped.
        if (l.text.rfind("ShowInterstitialAdByCheckAllAdTypes:", 0) != 0) return;
        ++requests;
        panelAlready = static_cast<bool>(FindObjectOfType<UI_Pause>());
        sliderThen = gm().SliderTouchIsActive;
    });
    Tap("PauseButton");
    // Removed before the test ends, because the sink holds references to local variables.
    Log::RemoveSink(sink);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(panelAlready) << "the request comes first, then the panel";
    EXPECT_TRUE(sliderThen) << "and before the drag flag is cleared";
    EXPECT_EQ(Count("UI_Pause(Clone)"), 1);
    EXPECT_FALSE(gm().SliderTouchIsActive);
}

TEST_F(UI_GameTest, NextLevelFromTheLastLevelAsksForLevelTwentyFive) {
    // Set by hand, so the last level need not be loaded and won.
    gm().curLevel = 24;
    screen->ChangeNextLevel();
    StepFrames(1, kDt);
    EXPECT_EQ(gm().curLevel, 25);
    EXPECT_EQ(gm().loadingSceneName, "City");
    EXPECT_EQ(Scenes::ActiveSceneName(), "Loading");
}

// A fixture of its own that loads no level in SetUp, so a test can change the set-up before the
// screen's first frame.
class UI_GameStartTest : public leveltest::LevelTest {};

TEST_F(UI_GameStartTest, PresetMissingFromTheListLeavesNoDefaultAndChangeViewTakesTheLast) {
    MyGameManager::GetInstance()->ResetGameData();
    ASSERT_TRUE(LoadScene("City"));  // created; its first frame comes next
    auto screen = UI_Game::instance;
    ASSERT_TRUE(screen);
    // The screen picks its default view on the first frame, so the odd name has to be set between
    // loading and that frame.
    screen->sf->cameraName = "Overhead";
    StepFrames(1, kDt);
    EXPECT_EQ(screen->defaultCameraView, -1);
    EXPECT_TRUE(log.Contains("Overhead didn't in cameraList "));
    EXPECT_EQ(screen->sf->cameraName, "Overhead") << "the view is left as it was";
    screen->ChangeView();
    // With the default at -1, changing the view lands on index 2, the last of the three, and the
    // camera is valid again.
    EXPECT_EQ(screen->viewIndex, 2);
    EXPECT_EQ(screen->sf->cameraName, "Camera3");
}

TEST_F(UI_GameStartTest, MissingLevelTemplateLeavesAScreenWithoutACar) {
    auto gm = MyGameManager::GetInstance();
    gm->ResetGameData();
    // No template exists for this number, so the scene comes up with its screen but without a car.
    gm->curLevel = 31;
    ASSERT_TRUE(LoadScene("City"));
    StepSeconds(1.5f, kDt);
    auto screen = UI_Game::instance;
    ASSERT_TRUE(screen);
    EXPECT_TRUE(log.Contains("no level template \"Level/Level31\""));
    EXPECT_FALSE(screen->carTarget);
    // A full press and release runs both pedal handlers, and each must cope with the empty car
    // reference.
    ASSERT_TRUE(spritetest::Press("GasButton", 0, kDt));
    spritetest::Release(0, kDt);
    EXPECT_FALSE(log.Contains("empty reference")) << "controls without a car do nothing";
    // Level 31 counts from 60 and not from 200, and one full second has gone by in the 1.5 s
    // stepped.
    EXPECT_EQ(screen->gameTime->gameTime, 60 - 1) << "the countdown of level 31 still runs";
}

}  // namespace
