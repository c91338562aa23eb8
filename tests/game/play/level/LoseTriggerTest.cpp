// The lose triggers of a level: the river zone (its one-second delay and single firing) and the
// static and moving obstacles (their cues and who ends the level).
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/play/level/DongtaiBody.h"
#include "game/play/level/JingtaiBody.h"
#include "game/play/level/River.h"
#include "tests/game/play/LevelTestKit.h"

using namespace engine;

namespace {

// Covers the ways a level is lost by touching something, on level 1 loaded afresh for each test.
// The river tests put the car into the zone and let physics raise its flag, then step around the
// one-second delay that follows. The obstacle tests skip physics and hand a made-up contact
// straight to the component, so that the name and tag of the other object can be chosen freely.
// The last test drives into the level's own barrier to tie the two together.
class LoseTriggerTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(PlayLevel(1));
        river = FindObjectOfType<River>();
        ASSERT_TRUE(river);
    }
    // The car put down on the river's middle, or back on the road.
    void IntoTheRiver() {
        // Set a little below the zone's middle, so the car body lies inside it.
        car->transform().SetPosition(river->transform().position() + Vector3(0, -0.6f, 0));
        // Any speed from before would carry the car out of the zone again.
        car->Rigid()->SetVelocity(Vector3::zero());
    }
    void BackOnTheRoad() { PlaceCar(0, -8); }

    // A contact of an obstacle with an object, as the physics step reports it.
    template <class Obstacle>
    void Touch(const std::string& name, const std::string& tag) {
        auto obstacle = SceneObject::Create("Obstacle");
        // The obstacle gets no collider, so this dispatch is the only contact it hears of. It and
        // the other object stay in the scene afterwards.
        auto part = obstacle->AddComponent<Obstacle>();
        auto other = SceneObject::Create(name);
        other->tag = tag;
        Collision c;
        c.gameObject = other;
        c.transform = &other->transform();
        DispatchCollision(*part, ContactPhase::Enter, c);
    }

    Ref<River> river;
};

TEST_F(LoseTriggerTest, InAndOutOfTheWaterWithinTheSecondStillLoses) {
    IntoTheRiver();
    ASSERT_TRUE(StepUntil([&] { return river->flag; }, 0.2f, kDt));
    StepSeconds(0.3f, kDt);
    BackOnTheRoad();
    // 0.8 s after the flag, with the car long out of the water, the loss is still pending; the
    // next wait covers the one-second mark.
    StepSeconds(0.5f, kDt);
    EXPECT_FALSE(gm().isLose);
    ASSERT_TRUE(StepUntil([&] { return gm().isLose; }, 0.3f, kDt));
    EXPECT_EQ(Count("UI_Lose(Clone)"), 1);
}

TEST_F(LoseTriggerTest, SecondEntryDoesNothingMore) {
    IntoTheRiver();
    ASSERT_TRUE(StepUntil([&] { return river->flag; }, 0.2f, kDt));
    BackOnTheRoad();
    // A few frames on the road make the second visit a new entry and not a continued stay.
    StepFrames(3, kDt);
    IntoTheRiver();
    StepFrames(3, kDt);
    EXPECT_TRUE(river->IsInvoking("ShowLose"));
    ASSERT_TRUE(StepUntil([&] { return gm().isLose; }, 1.1f, kDt));
    // A second entry that queued its own call would still be pending after the first one fired.
    EXPECT_FALSE(river->IsInvoking("ShowLose")) << "one delayed loss only";
    EXPECT_EQ(Audio::CountPlayed("lose"), 1);
}

TEST_F(LoseTriggerTest, WinningWithinTheSecondKeepsTheWin) {
    IntoTheRiver();
    ASSERT_TRUE(StepUntil([&] { return river->flag; }, 0.2f, kDt));
    screen->ShowWin();
    // Runs past the moment when the pending loss fires, so it has fired and been ignored because
    // the level is already won.
    StepSeconds(1.2f, kDt);
    EXPECT_TRUE(gm().isWin);
    EXPECT_FALSE(gm().isLose);
    EXPECT_EQ(Count("UI_Lose(Clone)"), 0);
}

TEST_F(LoseTriggerTest, OnlyTheCarOrItsBoxFiresTheRiver) {
    auto stone = SceneObject::Create("Stone");
    stone->transform().SetPosition(river->transform().position());
    stone->AddComponent<Rigidbody>();
    stone->AddComponent<BoxCollider>();
    // Longer than the delay, so a loss wrongly started by the stone would have arrived.
    StepSeconds(1.5f, kDt);
    EXPECT_FALSE(river->flag);
    EXPECT_FALSE(gm().isLose);
}

TEST_F(LoseTriggerTest, StaticObstacleSoundsForAnyTouchButOnlyTheCarOrTheCarrierLoses) {
    Touch<JingtaiBody>("Stone", "Ground");
    EXPECT_EQ(Audio::CountPlayed("carHit"), 1);
    EXPECT_FALSE(gm().isLose);
    // The carrier is recognised by its name, since it has no tag to go by.
    Touch<JingtaiBody>("Carrier", "Untagged");
    EXPECT_TRUE(gm().isLose);
    EXPECT_EQ(log.Count("lose"), 1);
    Touch<JingtaiBody>("MainCar", "Car");  // after the loss: the cue and the line again, no second panel
    EXPECT_EQ(Audio::CountPlayed("carHit"), 3);
    EXPECT_EQ(log.Count("lose"), 2);
    StepFrames(1, kDt);
    EXPECT_EQ(Count("UI_Lose(Clone)"), 1);
}

TEST_F(LoseTriggerTest, MovingObstacleSoundsAndLosesOnlyForTheCarOrTheCarrier) {
    // The stone goes first because a loss stays set: after the car's touch the flag could not show
    // who caused it.
    Touch<DongtaiBody>("Stone", "Untagged");
    EXPECT_EQ(Audio::CountPlayed("carHit_move"), 0);
    EXPECT_FALSE(gm().isLose);
    Touch<DongtaiBody>("MainCar", "Car");
    EXPECT_EQ(Audio::CountPlayed("carHit_move"), 1);
    EXPECT_TRUE(gm().isLose);
    EXPECT_TRUE(log.Contains("lose"));
}

TEST_F(LoseTriggerTest, RealContactWithTheBarrierEndsTheLevel) {
    auto barrier = SceneObject::Find("Barrier");
    ASSERT_TRUE(barrier);
    // The distance is measured from the slot along z and leaves the car 3 short of the barrier's
    // centre.
    PlaceCar(0, barrier->transform().position().z - slot->transform().position().z - 3);
    car->Rigid()->SetVelocity(slot->transform().forward() * 3);
    // At 3 per second the way takes a second at most, so 2 s is ample.
    ASSERT_TRUE(StepUntil([&] { return gm().isLose; }, 2, kDt));
    EXPECT_GE(Audio::CountPlayed("carHit"), 1);
}

}  // namespace
