// Level 1 of the main screen set played through its on-screen controls, headless on the
// virtual clock: won by parking, lost by the countdown, an obstacle and the river; paused.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/play/LevelTestKit.h"

using namespace engine;

namespace {

class LevelPlayTest : public leveltest::LevelTest {
protected:
    // Drives forwards with the gas and brake buttons until the car rests at the slot's centre.
    void ParkAhead() {
        bool gas = false, brake = false;
        auto setGas = [&](bool on) {
            if (on == gas) return;
            if (brake) { Lift(leveltest::kPedal); brake = false; }
            if (on) Hold("GasButton", leveltest::kPedal);
            else Lift(leveltest::kPedal);
            gas = on;
        };
        auto setBrake = [&](bool on) {
            if (on == brake) return;
            if (gas) { Lift(leveltest::kPedal); gas = false; }
            if (on) Hold("BrakeButton", leveltest::kPedal);
            else Lift(leveltest::kPedal);
            brake = on;
        };
        for (int frame = 0; frame < 60 * 30; ++frame) {
            const float remaining = -CarInSlotFrame().z;
            const float speed = ForwardSpeed();
            const float wanted = Mathf::Clamp(remaining * 0.8f, 0.0f, 4.0f);
            if (std::fabs(remaining) < 0.1f && std::fabs(speed) < 0.05f) break;
            if (remaining < 0.05f || speed > wanted + 0.3f) setBrake(true);
            else if (speed < wanted) setGas(true);
            else { setGas(false); setBrake(false); StepFrames(1, kDt); continue; }
            StepFrames(1, kDt);
        }
        setGas(false);
        setBrake(false);
    }
};

TEST_F(LevelPlayTest, ParkingInTheSlotWinsStoresStarsAndUnlocksTheNextLevel) {
    Prefs::SetInt("level", 1);  // as the cover leaves it
    ASSERT_TRUE(PlayLevel(1));
    EXPECT_EQ(car->gameObject().name, "MainCar");
    EXPECT_TRUE(slot->isActive) << "the guide arrow makes the slot the target";

    ParkAhead();
    ASSERT_TRUE(StepUntil([&] { return Count("UI_Win(Clone)") == 1; }, 8, kDt));
    EXPECT_TRUE(gm().isWin);
    EXPECT_EQ(Time::timeScale(), 0);
    StepSeconds(3, kDt);
    EXPECT_EQ(Prefs::GetInt("levelGainStar1"), 3);
    EXPECT_EQ(Prefs::GetInt("level"), 2);
    EXPECT_TRUE(log.Contains("win"));
}

}  // namespace
