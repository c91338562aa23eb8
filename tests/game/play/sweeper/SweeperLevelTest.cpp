// Sweeper levels played through the on-screen controls, headless on the virtual clock: dirt
// patches swept in the arrow's order and out of it, a work position served by parking aligned
// and then the work run, the dump and the win panel, and the same level lost during the run.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/play/level/Ct.h"
#include "game/play/level/GameTime.h"
#include "game/play/level/JingtaiBody.h"
#include "game/play/parking/TrueParkingSpace02.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/sweeper/SweepCar.h"
#include "tests/game/play/LevelTestKit.h"

using namespace engine;

namespace {

class SweeperLevelTest : public leveltest::LevelTest {
protected:
    // The level is the highest unlocked one, as the level select leaves it.
    bool Load(int level) {
        Prefs::SetInt("level", level);
        if (!LoadCity(level)) return false;
        slot = FindObjectOfType<TrueParkingSpace>();
        return bool(Arrow::instanse);
    }
    std::string TargetName() {
        auto arrow = Arrow::instanse;
        return arrow && arrow->target ? arrow->target->gameObject().name : std::string("none");
    }
    // Holds the gas until the car is past world z (the layouts run along +z), noting each new
    // arrow target on the way, then brakes to a stop.
    std::vector<std::string> DriveTo(float z) {
        std::vector<std::string> seen{TargetName()};
        Hold("GasButton", leveltest::kPedal);
        for (float t = 0; t < 20 && car->transform().position().z < z && !gm().isLose; t += kDt) {
            StepFrames(1, kDt);
            if (TargetName() != seen.back()) seen.push_back(TargetName());
        }
        Lift(leveltest::kPedal);
        Hold("BrakeButton", leveltest::kPedal);
        StepSeconds(1.5f, kDt);
        Lift(leveltest::kPedal);
        if (TargetName() != seen.back()) seen.push_back(TargetName());
        return seen;
    }
    static int Live(const char* name) {
        int n = 0;
        Engine::Get().ForEachObject([&](SceneObject& o) {
            if (o.name.rfind(name, 0) == 0 && !o.IsDestroying()) ++n;
        });
        return n;
    }
};

TEST_F(SweeperLevelTest, EverySweeperLevelStartsWithTheSweeperOnTheGroundAndATarget) {
    struct Case {
        int level;
        const char* target;
        size_t patches;
    };
    for (auto c : {Case{10, "Dust01", 3}, Case{14, "Dust01", 3}, Case{18, "ConstructionPos01", 0}}) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(Load(c.level));
        StepSeconds(0.5f, kDt);
        EXPECT_TRUE(car->GetComponent<SweepCar>());
        EXPECT_TRUE(car->wfl->isGrounded());
        EXPECT_EQ(TargetName(), c.target);
        EXPECT_EQ(gm().arrowTargets.size(), c.patches);
        EXPECT_EQ(screen->gameTime->gameTime, 200);
        EXPECT_EQ(Time::timeScale(), 1);
    }
    EXPECT_FALSE(log.Contains("Reference to unknown id"));
}

TEST_F(SweeperLevelTest, PatchesSweptInTheArrowsOrderWinTheLevel) {
    ASSERT_TRUE(Load(10));
    ASSERT_EQ(gm().arrowTargets.size(), 3u);
    EXPECT_EQ(TargetName(), "Dust01");
    const auto seen = DriveTo(31);
    EXPECT_EQ(seen, (std::vector<std::string>{"Dust01", "Dust02", "Dust03", "none"}));
    EXPECT_TRUE(log.Contains("清扫完毕！！！！"));
    EXPECT_TRUE(log.Contains("detection")) << "each patch logs what touched it";
    EXPECT_TRUE(gm().isWin);
    ASSERT_TRUE(StepUntil([&] { return Count("UI_Win(Clone)") == 1; }, 2, kDt));
    StepSeconds(1.5f, kDt);
    EXPECT_EQ(Live("Dust"), 0) << "swept patches fade and go";
    EXPECT_FALSE(gm().isLose);
    StepFrames(1, kDt);
    EXPECT_EQ(Prefs::GetInt("level"), 11);
}

TEST_F(SweeperLevelTest, APatchSweptOutOfOrderLeavesTheArrowOnItsTargetThenTheSlotEndsIt) {
    ASSERT_TRUE(Load(14));
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->isActive);
    EXPECT_EQ(TargetName(), "Dust01") << "Dust02 lies nearer but comes second";
    const auto seen = DriveTo(12);  // over Dust02 only
    EXPECT_EQ(seen, (std::vector<std::string>{"Dust01"}));
    EXPECT_EQ(gm().arrowTargets.size(), 2u);
    const auto rest = DriveTo(31);
    EXPECT_EQ(rest, (std::vector<std::string>{"Dust01", "Dust03", "ConstructionPos01"}));
    EXPECT_TRUE(slot->isActive);
    EXPECT_EQ(slot->transform().localScale(), Vector3::one());
    EXPECT_FALSE(gm().isWin) << "the slot, not the last patch, ends this level";
    ParkAhead();
    ASSERT_TRUE(StepUntil([&] { return Count("UI_Win(Clone)") == 1; }, 5, kDt));
    StepFrames(1, kDt);
    EXPECT_EQ(Prefs::GetInt("levelGainStar14"), 3) << "the slot scores the parking";
    EXPECT_EQ(Prefs::GetInt("level"), 15);
}

class WorkLevelTest : public SweeperLevelTest {
protected:
    // Drives the sweeper to rest at the work slot's centre, as ParkAhead does for a parking slot.
    void ParkInWorkSlot() {
        work = FindObjectOfType<TrueParkingSpace02>();
        ASSERT_TRUE(work);
        leveltest::DriveToRest({&work->transform(), car.get(), leveltest::kPedal, kDt, 30, -1,
                                [&] { return work->isShowWin || gm().isLose; }});
    }
    Ref<TrueParkingSpace02> work;
};

TEST_F(WorkLevelTest, ParkedAlignedTheRunTheDumpAndTheWinPanelFollow) {
    ASSERT_TRUE(Load(18));
    EXPECT_EQ(TargetName(), "ConstructionPos01");
    ParkInWorkSlot();
    ASSERT_TRUE(work->isShowWin);
    EXPECT_TRUE(work->isComplete);
    EXPECT_EQ(TargetName(), "none");
    EXPECT_FALSE(gm().IsComputeTime) << "the run stops the countdown";
    auto mark = SceneObject::Find("WorkMark");
    ASSERT_TRUE(mark);
    StepFrames(2, kDt);
    EXPECT_TRUE(mark->GetComponent<Ct>()->isActiveFade) << "level with the vehicle while the run holds the controls";
    const float startZ = car->transform().position().z;
    const int left = screen->gameTime->gameTime;
    StepSeconds(19.2f, kDt);
    EXPECT_NEAR(car->transform().position().z - startZ, 10, 0.5f) << "workLength along the slot";
    EXPECT_TRUE(gm().isCanControll);
    EXPECT_EQ(Count("UI_Win(Clone)"), 0);
    StepSeconds(5.2f, kDt);
    EXPECT_EQ(Count("UI_Win(Clone)"), 0) << "the panel waits for the dump";
    ASSERT_TRUE(StepUntil([&] { return Count("UI_Win(Clone)") == 1; }, 0.5f, kDt));
    EXPECT_TRUE(gm().isWin);
    EXPECT_EQ(Audio::CountPlayed("win"), 1);
    EXPECT_EQ(screen->gameTime->gameTime, left);
    StepFrames(1, kDt);
    // The work slot scores no stars, so the panel stores the level's count as it stands: none.
    EXPECT_EQ(Prefs::GetInt("levelGainStar18"), 0);
    EXPECT_EQ(gm().curLevelGainStarNum, 0);
    EXPECT_EQ(Prefs::GetInt("level"), 19);
}

TEST_F(WorkLevelTest, AnObstacleHitDuringTheRunLosesOnceAndNothingIsStored) {
    ASSERT_TRUE(Load(18));
    ParkInWorkSlot();
    ASSERT_TRUE(work->isComplete);
    // Something rolls into the strip while the run drives along it.
    auto block = SceneObject::Create("Crate");
    block->AddComponent<BoxCollider>();
    block->AddComponent<JingtaiBody>();
    block->transform().SetPosition(car->transform().position() + work->transform().forward() * 6 + Vector3(0, 0.6f, 0));
    block->transform().SetLocalScale({3, 1.2f, 0.5f});
    ASSERT_TRUE(StepUntil([&] { return gm().isLose; }, 12, kDt));
    StepSeconds(30, kDt);
    EXPECT_EQ(Count("UI_Lose(Clone)"), 1);
    EXPECT_EQ(Count("UI_Win(Clone)"), 0);
    EXPECT_FALSE(gm().isWin);
    EXPECT_FALSE(Prefs::HasKey("levelGainStar18"));
    EXPECT_EQ(Prefs::GetInt("level"), 18);
}

}  // namespace
