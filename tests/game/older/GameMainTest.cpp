// The older set's level driver in the shipped level scene: the vehicle it finds, the countdown
// and its text, pausing, the pedals and gear, the cameras and the steering.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/game/older/OlderLevelKit.h"

using namespace engine;

namespace {

// Runs the shipped level scene and checks how the driver turns time, pedals, gear, view and wheel
// into the state of the car and the shared GameData. PlayLevel has to succeed before driver and
// car are used; switches such as isPC and isOnBgm are set ahead of it, while the countdown and the
// wheel are changed afterwards and show their effect once a frame is stepped. CountdownText and
// WheelSteer are static and are also tried without a level. GameData is static too, so a starting
// level has to clear flags left by an earlier one.
class GameMainTest : public oldertest::OlderLevelTest {};

TEST_F(GameMainTest, TheCountdownTextShowsWholeSecondsAndNeverBelowZero) {
    struct Case {
        float left;
        const char* shown;
    };
    // The fraction is cut off, not rounded: 12.7 shows 12 and 0.99 shows 0. Below zero the text
    // stays at 0, so -3 does not appear.
    for (const Case c : {Case{12.7f, "Time:12s"}, Case{-0.4f, "Time:0s"}, Case{0.99f, "Time:0s"},
                         Case{59.0f, "Time:59s"}, Case{-3.0f, "Time:0s"}}) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(GameMain::CountdownText(c.left), c.shown);
    }
    // And in the level: the text follows the countdown as it is counted down.
    ASSERT_TRUE(PlayLevel(1));
    // One frame takes kDt off, so adding it first makes the count land on 12.7 when the text is
    // read.
    GameData::gameTime = 12.7f + kDt;
    StepFrames(1, kDt);
    EXPECT_NEAR(GameData::gameTime, 12.7f, 1e-4f);
    EXPECT_EQ(driver->Timetext->committedText(), "Time:12s");
    GameData::gameTime = -0.4f + kDt;
    GameData::isWin = true;  // keeps the game-over menu from halting the count
    StepFrames(1, kDt);
    EXPECT_EQ(driver->Timetext->committedText(), "Time:0s");
}

TEST_F(GameMainTest, TheLevelStartsWithTheRenamedVehicleFoundByItsTagAndTheLayoutsTimes) {
    GameData::isStop = GameData::isWin = GameData::isGameOver = true;  // left over from an earlier level
    ASSERT_TRUE(PlayLevel(1));
    EXPECT_EQ(car->gameObject().name, "MainCar");
    EXPECT_EQ(car->gameObject().tag, "Car");
    // One frame has already been counted when PlayLevel returns: 59 less one sixtieth.
    EXPECT_NEAR(GameData::gameTime, 59 - kDt, 1e-3f);
    EXPECT_EQ(GameData::winGold, 44);
    EXPECT_EQ(GameData::winGilver, 34);
    EXPECT_EQ(GameData::winCopper, 24);
    EXPECT_FALSE(GameData::isStop || GameData::isWin || GameData::isGameOver);
    EXPECT_EQ(GameData::loadingPlayerPrefs, driver->loadingPlayerPrefs);
    EXPECT_TRUE(GameData::loadingPlayerPrefs);

    // The overhead camera follows the vehicle; the second view waits.
    EXPECT_EQ(driver->godCamera->target, Ref<SceneObject>(&car->gameObject()));
    EXPECT_TRUE(driver->godCamera->enabled() && driver->godCamera->isGod && driver->godCamera->hasPoint);
    EXPECT_FLOAT_EQ(driver->godCamera->changeValue, 5);
    EXPECT_FALSE(driver->fistCamera->enabled());
    // Released looks and the music at the music volume.
    EXPECT_FLOAT_EQ(driver->gasButton->GetComponent<SpriteRenderer>()->color.a, 0.6f);
    EXPECT_FLOAT_EQ(driver->TierodButton->offStateObject->GetComponent<SpriteRenderer>()->color.a, 0.6f);
    EXPECT_TRUE(driver->bgmSound->isPlaying());
}

TEST_F(GameMainTest, MusicFollowsItsSwitchAndStopsAtTheWinOrTheEnd) {
    struct Case {
        bool musicOn;
        bool win;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.musicOn << " win " << c.win);
        Restart();
        GameData::isOnBgm = c.musicOn;
        GameData::bgmValue = 0.4f;
        ASSERT_TRUE(PlayLevel(1));
        EXPECT_EQ(driver->bgmSound->isPlaying(), c.musicOn);
        // With the switch off nothing plays, so there is no volume or stop left to check.
        if (!c.musicOn) continue;
        EXPECT_FLOAT_EQ(driver->bgmSound->volume, 0.4f);
        (c.win ? GameData::isWin : GameData::isGameOver) = true;
        StepFrames(1, kDt);
        EXPECT_FALSE(driver->bgmSound->isPlaying());
    }
}

TEST_F(GameMainTest, PausingHoldsTheCountdownButSteeringStillFlowsAndContinueResumes) {
    GameData::isPC = false;  // the on-screen wheel steers
    ASSERT_TRUE(PlayLevel(1));
    TapControl("PauseButton");
    ASSERT_TRUE(GameData::isStop);
    auto menu = Pause();
    ASSERT_TRUE(menu->gameObject().activeSelf());
    EXPECT_EQ(menu->transform().localScale(), Vector3(1, 1, 1));  // at once, no pop
    const float held = GameData::gameTime;
    const std::string shown = driver->Timetext->committedText();
    // With its return speed at 0 the wheel keeps the angle for the whole pause instead of turning
    // back.
    driver->pan->backSpeed = 0;  // held where it is turned
    driver->pan->angle = 90;     // a half turn of the 180-degree wheel, counter-clockwise
    StepSeconds(1.5f, kDt);
    EXPECT_FLOAT_EQ(GameData::gameTime, held);
    EXPECT_EQ(driver->Timetext->committedText(), shown);
    // -90 / 180 = -0.5: the wheel still reaches the car although the countdown is stopped.
    EXPECT_FLOAT_EQ(car->currentSteerInput, -0.5f);

    TapControl("PauseContinueButton");
    EXPECT_TRUE(driver->stopButton->IsOn());
    EXPECT_FALSE(GameData::isStop);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_EQ(menu->transform().localScale(), Vector3(0, 0, 1));
    EXPECT_NEAR(GameData::gameTime, held - kDt, 1e-4f);  // the frame of the tap's release counts
    StepSeconds(1, kDt);
    // A second of frames need not add up to exactly 1 s, so a little under two frames of 1/60 s is
    // allowed.
    EXPECT_NEAR(GameData::gameTime, held - 1 - kDt, 0.03f);
}

TEST_F(GameMainTest, GasFollowsTheGearReadAtThePressAndTheBrakeHolds) {
    ASSERT_TRUE(PlayLevel(1));
    TapControl("GearButton");  // off: reverse
    ASSERT_FALSE(driver->TierodButton->IsOn());
    ExpectLogLine("Gas Down");
    // The gear is read when the pedal goes down: off gives -1 for reverse. Changing the gear under
    // a held pedal leaves the input at -1 until the pedal is lifted and pressed again.
    Hold("GasButton", oldertest::kPedal);
    EXPECT_FLOAT_EQ(car->currentMotoInput, -1);
    // Full alpha marks the pedal as held; 0.6 is its released look.
    EXPECT_FLOAT_EQ(driver->gasButton->GetComponent<SpriteRenderer>()->color.a, 1);
    TapControl("GearButton");  // forward again while the pedal is held: not read yet
    EXPECT_TRUE(driver->TierodButton->IsOn());
    EXPECT_FLOAT_EQ(car->currentMotoInput, -1);
    Lift(oldertest::kPedal);
    EXPECT_FLOAT_EQ(car->currentMotoInput, 0);
    EXPECT_FLOAT_EQ(driver->gasButton->GetComponent<SpriteRenderer>()->color.a, 0.6f);
    Hold("GasButton", oldertest::kPedal);
    EXPECT_FLOAT_EQ(car->currentMotoInput, 1);
    Lift(oldertest::kPedal);

    Hold("BrakeButton", oldertest::kPedal);
    EXPECT_TRUE(car->currentBreakDownInput);
    EXPECT_FLOAT_EQ(driver->breakeButton->GetComponent<SpriteRenderer>()->color.a, 1);
    Lift(oldertest::kPedal);
    EXPECT_FALSE(car->currentBreakDownInput);
    EXPECT_FLOAT_EQ(driver->breakeButton->GetComponent<SpriteRenderer>()->color.a, 0.6f);
}

TEST_F(GameMainTest, TheViewToggleSwapsTheCamerasAtEachChange) {
    ASSERT_TRUE(PlayLevel(1));
    auto god = driver->godCamera;
    auto first = driver->fistCamera;
    // Odd changes give the second view and even ones the overhead view, so three changes cover the
    // way there, back and there again.
    for (int change = 1; change <= 3; ++change) {
        SCOPED_TRACE(change);
        TapControl("ViewButton");
        const bool firstView = change % 2 == 1;
        EXPECT_EQ(first->enabled() && first->gameObject().activeSelf(), firstView);
        EXPECT_EQ(god->enabled() && god->gameObject().activeSelf(), !firstView);
    }
}

TEST_F(GameMainTest, TheWheelSteersReversedAndAWheelThatCannotTurnGivesNoSteering) {
    struct Case {
        float angle;
        int maxSteer;
        float steer;
    };
    // The input is the angle over the limit with its sign turned: 45 of 180 gives -0.25. A limit
    // of 0 gives 0, since dividing would yield NaN for 0 / 0 and infinity for 30 / 0.
    for (const Case c : {Case{180, 180, -1}, Case{-180, 180, 1}, Case{45, 180, -0.25f}, Case{0, 0, 0}, Case{30, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.angle << " of " << c.maxSteer);
        const float steer = GameMain::WheelSteer(c.angle, c.maxSteer);
        EXPECT_FALSE(std::isnan(steer));
        EXPECT_FLOAT_EQ(steer, c.steer);
    }
    GameData::isPC = false;
    ASSERT_TRUE(PlayLevel(1));
    driver->pan->maxSteer = 0;
    driver->pan->angle = 0;
    // A non-zero steer is put in first, so the 0 afterwards shows that the driver wrote it and did
    // not merely skip the wheel.
    car->SetSteerInput(0.5f);
    StepFrames(1, kDt);
    EXPECT_FLOAT_EQ(car->currentSteerInput, 0);
}

TEST_F(GameMainTest, OnTheKeyboardTheHorizontalAxisSteers) {
    ASSERT_TRUE(PlayLevel(1));
    ASSERT_TRUE(GameData::isPC);
    // Read by mistake, this angle would steer at -0.5, the opposite side from the right arrow.
    driver->pan->angle = 90;  // not read while the keyboard steers
    InputSystem::Get().PressKey(KeyCode::RightArrow);
    // The axis builds up over frames, so half a second is given for it to pass 0.5.
    StepFrames(30, kDt);
    EXPECT_GT(car->currentSteerInput, 0.5f);
    EXPECT_FLOAT_EQ(car->currentSteerInput, Input::GetAxis("Horizontal"));
    InputSystem::Get().ReleaseKey(KeyCode::RightArrow);
}

}  // namespace
