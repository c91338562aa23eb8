// Levels of the main screen set played through their on-screen controls, headless on the
// virtual clock: won by parking, lost by the countdown, an obstacle and the river; paused.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/level/GameTime.h"
#include "game/play/level/River.h"
#include "tests/game/play/LevelTestKit.h"

using namespace engine;

namespace {

// Plays levels end to end through touches on the named controls. A test first calls PlayLevel,
// because the car, slot and screen it reads are used only once that has succeeded; then Hold, Lift
// and Tap act as fingers while StepSeconds, StepFrames and StepUntil move the clock. Results are
// read from the game manager's flags, the number of panel clones, the stored Prefs and the log.
// The three loss tests end in one shared check, which relies on the stored level that SetUp
// writes.
class LevelPlayTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Set after the base SetUp. The loss check expects this 1 to be unchanged, and the win
        // test expects it to become 2.
        Prefs::SetInt("level", 1);  // as the cover leaves it on a first start
    }
    // A lost level: one lose panel, the game held, and nothing stored.
    void ExpectLostAndNothingSaved() {
        // Half a second more gives a second panel or a late win time to appear before anything is
        // counted.
        StepSeconds(0.5f, kDt);
        EXPECT_TRUE(gm().isLose);
        EXPECT_FALSE(gm().isWin);
        EXPECT_EQ(Count("UI_Lose(Clone)"), 1);
        EXPECT_EQ(Count("UI_Win(Clone)"), 0);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_EQ(Prefs::GetInt("level"), 1);
        // The key itself must be absent, so even a stored result of zero stars would fail here.
        EXPECT_FALSE(Prefs::HasKey("levelGainStar1"));
    }
};

TEST_F(LevelPlayTest, ParkingInTheSlotWinsStoresStarsAndUnlocksTheNextLevel) {
    ASSERT_TRUE(PlayLevel(1));
    EXPECT_TRUE(slot->isActive) << "the guide arrow makes the slot the target";
    // In the slot's frame z is negative while the car is still short of it, so the negated value
    // is the distance left to drive.
    EXPECT_GT(-CarInSlotFrame().z, 10);

    ParkAhead();
    EXPECT_TRUE(slot->isShowWin);
    EXPECT_NEAR(CarInSlotFrame().z, 0, 0.5f);
    // The slot reports the win before the panel exists, so the test waits up to 5 s for the clone
    // instead of expecting it at once.
    ASSERT_TRUE(StepUntil([&] { return Count("UI_Win(Clone)") == 1; }, 5, kDt));
    EXPECT_TRUE(gm().isWin);
    EXPECT_EQ(Time::timeScale(), 0) << "the win panel holds the game";
    EXPECT_EQ(Audio::CountPlayed("win"), 1);
    EXPECT_FALSE(Prefs::HasKey("levelGainStar1"));
    StepFrames(1, kDt);  // the panel's first frame stores the result
    EXPECT_EQ(Prefs::GetInt("levelGainStar1"), 3);
    EXPECT_EQ(Prefs::GetInt("level"), 2);

    // The stars come one by one on real time, then the buttons.
    auto next = SceneObject::Find("NextButton");
    ASSERT_TRUE(next);
    // The button exists from the start but has zero scale; it reaches full size only after the
    // stars.
    EXPECT_EQ(next->transform().localScale(), Vector3::zero());
    StepSeconds(1.6f, kDt);
    EXPECT_EQ(Audio::CountPlayed("showStar"), 3);
    EXPECT_EQ(next->transform().localScale(), Vector3::one());
    // Read once the panel is complete and compared 2 s later, time enough for a running countdown
    // to drop.
    const int countdown = screen->gameTime->gameTime;
    StepSeconds(2, kDt);
    EXPECT_EQ(screen->gameTime->gameTime, countdown) << "the countdown stopped at the win";

    Tap("NextButton");
    EXPECT_TRUE(log.Contains("PressNextLevelBtn"));
    EXPECT_EQ(gm().curLevel, 2);
    EXPECT_EQ(Scenes::ActiveSceneName(), "Loading");
}

TEST_F(LevelPlayTest, CountdownRunningOutLosesTheLevel) {
    ASSERT_TRUE(PlayLevel(1));
    // Shortened so that the test need not step through 200 s; the wait below allows these 3 s plus
    // half a second.
    screen->gameTime->gameTime = 3;  // the last seconds of the level's 200
    Hold("GasButton", leveltest::kPedal);
    // The pedal comes up again at once, so the car is not driven on to the barrier and the loss is
    // left to the countdown.
    Lift(leveltest::kPedal);
    ASSERT_TRUE(StepUntil([&] { return gm().isLose; }, 3.5f, kDt));
    EXPECT_EQ(screen->gameTime->gameTime, 0);
    ExpectLostAndNothingSaved();
}

TEST_F(LevelPlayTest, DrivingThroughTheSlotIntoTheBarrierLosesTheLevel) {
    ASSERT_TRUE(PlayLevel(1));
    Hold("GasButton", leveltest::kPedal);
    // The gas stays down all the way, so the car passes over the slot without stopping and no win
    // gets in first.
    ASSERT_TRUE(StepUntil([&] { return gm().isLose; }, 10, kDt));
    EXPECT_GT(CarInSlotFrame().z, 3) << "past the slot, at the barrier";
    EXPECT_TRUE(log.Contains("lose"));
    // One crash may report more than one contact, so the cue is checked for at least one play, not
    // exactly one.
    EXPECT_GE(Audio::CountPlayed("carHit"), 1);
    Lift(leveltest::kPedal);
    ExpectLostAndNothingSaved();
}

TEST_F(LevelPlayTest, ReversingIntoTheRiverLosesTheLevelASecondLater) {
    ASSERT_TRUE(PlayLevel(1));
    auto river = FindObjectOfType<River>();
    ASSERT_TRUE(river);
    // Reverse has to be chosen before the gas goes down, because the gear is read at the moment of
    // the press.
    Tap("RButton");
    Hold("GasButton", leveltest::kPedal);
    ASSERT_TRUE(StepUntil([&] { return river->flag; }, 6, kDt));
    Lift(leveltest::kPedal);
    // The same finger moves from gas to brake, hence the lift before it. Braking must not call off
    // the loss that is already on its way.
    Hold("BrakeButton", leveltest::kPedal);
    // Together with the next wait this brackets the delay: no loss 0.9 s after the flag was seen,
    // a loss by 1.1 s.
    StepSeconds(0.9f, kDt);
    EXPECT_FALSE(gm().isLose);
    ASSERT_TRUE(StepUntil([&] { return gm().isLose; }, 0.2f, kDt));
    Lift(leveltest::kPedal);
    ExpectLostAndNothingSaved();
}

TEST_F(LevelPlayTest, PauseHoldsTheGameAndContinueResumesIt) {
    ASSERT_TRUE(PlayLevel(1));
    Hold("GasButton", leveltest::kPedal);
    StepSeconds(0.5f, kDt);
    Lift(leveltest::kPedal);
    // The car must really be rolling here, or standing still during the pause would prove nothing.
    ASSERT_GT(ForwardSpeed(), 0.5f);
    // The level start has already asked for an interstitial, so the test compares with the count
    // before the tap.
    const int asked = log.Count("ShowInterstitialAdByCheckAllAdTypes:");
    Tap("PauseButton");
    EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), asked + 1) << "the button asks; the panel does not";
    EXPECT_EQ(Count("UI_Pause(Clone)"), 1);
    EXPECT_FALSE(gm().SliderTouchIsActive);
    const Vector3 where = car->transform().position();
    const int left = screen->gameTime->gameTime;
    // Longer than two countdown seconds, so both the car and the clock would show it if the pause
    // leaked.
    StepSeconds(2.5f, kDt);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(car->transform().position(), where) << "the rolling car stands still while paused";
    EXPECT_EQ(screen->gameTime->gameTime, left);
    Tap("PauseButton");  // behind the panel's blocker now
    EXPECT_EQ(Count("UI_Pause(Clone)"), 1);
    Hold("GasButton", leveltest::kPedal);  // so is the gas
    EXPECT_EQ(car->currentMotoInput, 0);
    Lift(leveltest::kPedal);

    Tap("ContinueButton");
    EXPECT_TRUE(log.Contains("PressContinueBtn"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Count("UI_Pause(Clone)"), 0);
    EXPECT_FALSE(gm().SliderTouchIsActive) << "until a pedal is released";
    StepSeconds(0.3f, kDt);
    EXPECT_GT(Vector3::Distance(car->transform().position(), where), 0.05f) << "rolling on";
    // The countdown is a whole number, so this allows it to stay at the old value or drop, but not
    // to rise; 0.3 s may or may not cross a full second.
    EXPECT_LT(screen->gameTime->gameTime, left + 1);
    // Pressing and releasing any pedal is what brings the flag back; the brake serves here.
    Hold("BrakeButton", leveltest::kPedal);
    Lift(leveltest::kPedal);
    EXPECT_TRUE(gm().SliderTouchIsActive);
}

// Unlike ContinueButton, this way out keeps the game held while the panel slides away: still
// paused at 0.3 s, gone and running by 0.6 s. The drag flag is also back without a pedal release.
TEST_F(LevelPlayTest, AnimatedCloseResumesAfterItsSlide) {
    ASSERT_TRUE(PlayLevel(1));
    Tap("PauseButton");
    Tap("CloseButton");
    StepSeconds(0.3f, kDt);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Count("UI_Pause(Clone)"), 1);
    StepSeconds(0.3f, kDt);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Count("UI_Pause(Clone)"), 0);
    EXPECT_TRUE(gm().SliderTouchIsActive);
}

TEST_F(LevelPlayTest, EveryParkingLevelHasItsSlotAhead) {
    // The others are sweeper levels (SweeperLevelTest) and rubbish and dump levels (RubbishLevelTest).
    for (int n : {1, 4, 7, 9, 12, 16, 20, 22}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(PlayLevel(n));
        // Half a second lets the wheels settle on the ground, yet is too short for the countdown
        // to leave 200.
        StepSeconds(0.5f, kDt);
        EXPECT_TRUE(slot->isActive);
        EXPECT_TRUE(Arrow::instanse && Arrow::instanse->target);
        EXPECT_TRUE(car->wfl->isGrounded());
        const Vector3 start = CarInSlotFrame();
        EXPECT_LT(start.z, -10) << "the slot lies ahead of the car";
        // The limit leaves room for level 12, whose slot lies 0.5 to the side.
        EXPECT_LE(std::fabs(start.x), 0.55f);
        EXPECT_EQ(screen->gameTime->gameTime, 200);
    }
    EXPECT_FALSE(log.Contains("Reference to unknown id"));
}

TEST_F(LevelPlayTest, TurnedAndOffsetLevelsAreWonByDrivingAhead) {
    // Level 7 is turned by a half turn, level 12 by three quarters with the slot 0.5 to the side;
    // level 22 is the last parking level.
    for (int n : {7, 12, 22}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(PlayLevel(n));
        ParkAhead();
        ASSERT_TRUE(StepUntil([&] { return Count("UI_Win(Clone)") == 1; }, 5, kDt));
        // The stars are stored on the panel's first frame, one frame after the clone is found.
        StepFrames(1, kDt);
        EXPECT_EQ(Prefs::GetInt("levelGainStar" + std::to_string(n)), 3);
    }
    // The stored level goes 1, 2, 3, 4 over the wins of levels 7, 12 and 22; it is not set to the
    // number after the level won.
    EXPECT_EQ(Prefs::GetInt("level"), 4) << "each win at or beyond the stored level raises it by one";
}

}  // namespace
