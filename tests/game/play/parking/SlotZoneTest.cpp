// What a player aims at in level 1: a vehicle stopped anywhere between the slot's painted lines
// counts, one whose body sticks out past their ends does not; the bar shows the alignment timer
// filling; and a short tap of Gas creeps the vehicle forward.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/game/play/LevelTestKit.h"

using namespace engine;

namespace {

class SlotZoneTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(PlayLevel(1));
    }
    // The painted lines' half length along the slot and their distance from its centre.
    float LineHalfLength() const { return slot->objs[0]->transform().localScale().z / 2; }
    float LineX() const { return std::fabs(slot->objs[0]->transform().localPosition().x); }
    float BodyHalfLength() const {
        auto box = car->GetComponentInChildren<BoxCollider>();
        return box->size.z * box->transform().lossyScale().z / 2;
    }
    float BodyHalfWidth() const {
        auto box = car->GetComponentInChildren<BoxCollider>();
        return box->size.x * box->transform().lossyScale().x / 2;
    }
};

TEST_F(SlotZoneTest, AVehicleBetweenTheLinesCountsOnePastTheirEndsDoesNot) {
    ASSERT_GT(LineHalfLength(), BodyHalfLength()) << "the lines are longer than the body";
    // The furthest the body's centre can be from the slot's centre with the body between the
    // painted lines, lengthwise and sideways.
    const float along = LineHalfLength() - BodyHalfLength();
    const float across = LineX() - BodyHalfWidth();
    struct Case {
        float x, z;
        bool counts;
    };
    const Case cases[] = {
        {0, 0, true},
        {0, along, true},
        {0, -along, true},
        {across, along, true},
        {-across, -along, true},
        {0, along * 0.5f, true},
        {0, along + 0.4f, false},   // the rear sticks 0.4 m out past the lines' far end... front
        {0, -along - 0.4f, false},  // ...or the front past the near end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "car centre at x " << c.x << ", z " << c.z);
        ASSERT_TRUE(PlayLevel(1));
        PlaceCar(c.x, c.z);
        const bool won = StepUntil([&] { return slot->isShowWin; }, 4, kDt);
        EXPECT_EQ(won, c.counts);
    }
}

TEST_F(SlotZoneTest, TheBarFillsWithTheAlignmentTimer) {
    PlaceCar(0, LineHalfLength() - BodyHalfLength());
    ASSERT_TRUE(StepUntil([&] { return screen->progressBar02->gameObject().activeSelf(); }, 1, kDt));
    float last = screen->progressBar02->fillAmount;
    int rises = 0;
    for (int i = 0; i < 6; ++i) {
        StepSeconds(0.2f, kDt);
        const float now = screen->progressBar02->fillAmount;
        if (now > last) ++rises;
        last = now;
        if (slot->isShowWin) break;
    }
    EXPECT_GE(rises, 3) << "the fill climbs step by step while the vehicle stays in the slot";
    EXPECT_TRUE(screen->p_bg02->gameObject().activeSelf()) << "the bar's track on the hint panel is shown";
}

TEST_F(SlotZoneTest, AShortTapOfGasMovesTheVehicleAndTheBrakeStopsItWithoutAJolt) {
    PlaceCar(0, -8);
    StepSeconds(1, kDt);  // settles on its wheels
    const float start = CarInSlotFrame().z;
    Hold("GasButton", leveltest::kPedal);
    StepSeconds(0.3f, kDt);
    Lift(leveltest::kPedal);
    StepSeconds(3, kDt);
    const float moved = CarInSlotFrame().z - start;
    EXPECT_GE(moved, 0.3f) << "a 0.3 s tap of Gas";
    EXPECT_LT(moved, 2.0f) << "a tap creeps; it does not launch the vehicle";

    // At speed, the brake slows the vehicle by less than 1 g in every step.
    PlaceCar(0, -9);
    StepSeconds(0.5f, kDt);
    Hold("GasButton", leveltest::kPedal);
    StepSeconds(1.5f, kDt);
    Lift(leveltest::kPedal);
    const float topSpeed = ForwardSpeed();
    ASSERT_GT(topSpeed, 2.0f);
    Hold("BrakeButton", leveltest::kPedal);
    float previous = ForwardSpeed(), worst = 0;
    for (int i = 0; i < 240 && ForwardSpeed() > 0.05f; ++i) {
        StepFrames(1, kDt);
        worst = std::max(worst, (previous - ForwardSpeed()) / kDt);
        previous = ForwardSpeed();
    }
    Lift(leveltest::kPedal);
    EXPECT_FALSE(gm().isLose);
    EXPECT_LT(ForwardSpeed(), 0.05f) << "the brake stops the vehicle within 4 s";
    EXPECT_LT(worst, 9.8f) << "deceleration in m/s^2";
}

}  // namespace
