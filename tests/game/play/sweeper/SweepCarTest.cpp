// The work run on a hand-built sweeper: its timeline from Test01 to the end test, the drive along
// the work position whatever the vehicle's heading, the lights' last colour, the dump and the win
// panel after it, and a level lost meanwhile staying lost.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/PropTween.h"
#include "game/flow/MyGameManager.h"
#include "game/play/sweeper/OpenAndClose.h"
#include "game/play/sweeper/SweepCar.h"
#include "game/play/sweeper/Test007_sweeper.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::kDt;

// Holds a vehicle with all the parts the run moves, already one frame old when a test begins.
// Times in the tests count from the call to Test01.
class SweepCarTest : public testing_support::EngineFixture {
protected:
    // The position is local to the vehicle, so the checks on the parts hold wherever the vehicle
    // drives or turns.
    Ref<Transform> Part(const std::string& name, Vector3 at = {}) {
        auto o = SceneObject::Create(name);
        o->transform().SetParent(&vehicle->transform(), false);
        o->transform().SetLocalPosition(at);
        return Ref<Transform>(&o->transform());
    }
    void SetUp() override {
        EngineFixture::SetUp();
        MyGameManager::GetInstance()->ResetGameData();
        panel = SceneObject::Create("WinPanel");
        // The panel is an inactive template. A win shows up as a copy named "WinPanel(Clone)",
        // which is what the tests count.
        panel->SetActive(false);
        vehicle = SceneObject::Create("Sweeper");
        auto rb = vehicle->AddComponent<Rigidbody>();
        // There is no ground in this scene, so with gravity the vehicle would fall and spoil the
        // check on its height.
        rb->useGravity = false;
        vehicle->AddComponent<BoxCollider>();
        // The yaw of 200 differs from the work position's 90, so driving along the vehicle's own
        // heading would give a visibly wrong result.
        vehicle->transform().SetPositionAndRotation({3, 0, -2}, Quaternion::Euler(0, 200, 0));
        sweep = vehicle->AddComponent<SweepCar>();
        dump = vehicle->AddComponent<OpenAndClose>();
        sweep->telescopicShaft_L = Part("TeleL", {-1, 0, 0});
        sweep->telescopicShaft_R = Part("TeleR", {1, 0, 0});
        sweep->shaft_L = Part("ShaftL");
        sweep->shaft_R = Part("ShaftR");
        sweep->sweepPlate_1L = Part("P1L");
        sweep->sweepPlate_2L = Part("P2L");
        sweep->sweepPlate_1R = Part("P1R");
        sweep->sweepPlate_2R = Part("P2R");
        sweep->plate_l_003 = Part("P3L");
        sweep->plate_r_003 = Part("P3R");
        sweep->wheels = {Part("Wheel1"), Part("Wheel2")};
        for (int i = 0; i < 2; ++i) {
            auto light = Part("Light" + std::to_string(i));
            sweep->lights.push_back(light->gameObject().AddComponent<MeshRenderer>());
        }
        sweep->water = Ref<SceneObject>(&Part("Water")->gameObject());
        sweep->winObj = panel;
        dump->box_b = Part("Box");
        dump->cover = Part("Cover");
        dump->hydraulicPressure = Part("Ram");
        dump->coverMax_x = -60;
        // Euler angles are read back between 0 and 360, so the box tipped to -30 appears as 330 in
        // the timeline test.
        dump->box_bMin_x = -30;
        dump->hydraulicPressureMax_x = 50;
        dump->hydraulicPressureMaxScale_z = 2;
        auto w = SceneObject::Create("WorkPosition");
        w->transform().SetPositionAndRotation({10, 0, 5}, Quaternion::Euler(0, 90, 0));
        work = Ref<Transform>(&w->transform());
        StepFrames(1, kDt);
    }
    // Objects already marked for destruction are skipped, so only live copies count.
    static int Count(const std::string& name) {
        int n = 0;
        Engine::Get().ForEachObject([&](SceneObject& o) {
            if (o.name == name && !o.IsDestroying()) ++n;
        });
        return n;
    }
    MyGameManager& gm() { return *MyGameManager::GetInstance(); }

    Ref<SceneObject> vehicle, panel;
    Ref<SweepCar> sweep;
    Ref<OpenAndClose> dump;
    Ref<Transform> work;
};

// No step is needed here because SetUp has already run the first frame.
TEST_F(SweepCarTest, FirstFrameGreysTheLightsAndHidesTheWater) {
    for (auto& l : sweep->lights) EXPECT_EQ(l->material.color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(sweep->water->transform().localScale(), Vector3::zero());
}

TEST_F(SweepCarTest, RunTimelineFromTest01ToTheWinPanel) {
    gm().isCanControll = false;  // as the work slot leaves it
    sweep->Test01(work, 10, 1.5f);
    EXPECT_FALSE(gm().IsComputeTime) << "the countdown stops when the run starts";
    // The shafts start at x = 1 and -1, so 1.5 and -1.5 mean that each has moved half a unit
    // outwards.
    StepSeconds(0.95f, kDt);
    EXPECT_NEAR(sweep->telescopicShaft_R->localPosition().x, 1.5f, 0.05f);
    EXPECT_NEAR(sweep->telescopicShaft_L->localPosition().x, -1.5f, 0.05f);
    StepSeconds(1.1f, kDt);  // t = 2.05: arms down, plates spinning, water on, control back
    EXPECT_NEAR(sweep->shaft_R->localPosition().y, -0.15f, 1e-3f);
    EXPECT_TRUE(gm().isCanControll) << "kept as designed: the player drives alongside the run";
    EXPECT_EQ(sweep->water->transform().localScale(), Vector3::one());
    EXPECT_TRUE(PropTween::IsTweening(*sweep->sweepPlate_1L));
    EXPECT_TRUE(PropTween::IsTweening(*sweep->plate_r_003));
    // Control came back at about 2 s. Taking it away by hand lets the checks below detect the
    // second time it is given back, at 19 s.
    gm().isCanControll = false;
    StepSeconds(15.0f, kDt);  // t = 17.05: the drive ended, packing up
    EXPECT_EQ(sweep->water->transform().localScale(), Vector3::zero());
    EXPECT_FALSE(PropTween::IsTweening(*sweep->sweepPlate_1L));
    EXPECT_FALSE(PropTween::IsTweening(*sweep->wheels[0]));
    EXPECT_FALSE(gm().isCanControll);
    StepSeconds(1.85f, kDt);  // t = 18.9
    EXPECT_FALSE(gm().isCanControll) << "the end test comes at 19 s";
    EXPECT_TRUE(PropTween::IsTweening(*sweep->lights[0]));
    StepSeconds(0.2f, kDt);  // t = 19.1
    EXPECT_TRUE(gm().isCanControll);
    EXPECT_FALSE(PropTween::IsTweening(*sweep->lights[0])) << "the flashing stops";
    EXPECT_NEAR(sweep->telescopicShaft_R->localPosition().x, 1, 1e-3f);
    EXPECT_NEAR(sweep->shaft_R->localPosition().y, 0, 1e-3f);
    // The dump opens now, the panel 5.5 s later.
    StepSeconds(0.9f, kDt);
    // The clock stands at 20 s, one second after the dump began to open, so the box should be
    // fully tipped.
    EXPECT_NEAR(dump->box_b->localEulerAngles().x, 330, 1.0f);
    StepSeconds(2.5f, kDt);  // opened 1 s, waited 1 s, closed 1 s
    EXPECT_NEAR(dump->hydraulicPressure->localScale().z, 1, 1e-3f);
    EXPECT_EQ(Count("WinPanel(Clone)"), 0);
    // The clock reaches 24.45 s here and 24.75 s after the next step, on either side of the 24.5 s
    // (19 + 5.5) at which the panel is due.
    StepSeconds(1.95f, kDt);  // 5.35 s after the end test
    EXPECT_EQ(Count("WinPanel(Clone)"), 0);
    StepSeconds(0.3f, kDt);
    EXPECT_EQ(Count("WinPanel(Clone)"), 1);
    EXPECT_TRUE(gm().isWin);
    EXPECT_FALSE(gm().SliderTouchIsActive);
}

TEST_F(SweepCarTest, DriveFollowsTheWorkPositionAndWorldXWhateverTheHeading) {
    const float num = 10, aa = 1.5f;
    sweep->Test01(work, num, aa);
    StepSeconds(2.0f, kDt);
    // The start is sampled just after 2 s, when the arms are down and the drive is only beginning.
    // The 15.1 s stepped afterwards take the clock past the end of the drive.
    StepFrames(1, kDt);
    const Vector3 start = vehicle->transform().position();
    StepSeconds(3.1f, kDt);
    EXPECT_NEAR(vehicle->transform().eulerAngles().y, 90, 0.5f) << "turned to the work position's yaw in 3 s";
    StepSeconds(12.0f, kDt);
    const Vector3 moved = vehicle->transform().position() - start;
    const Vector3 f = work->forward();
    // With a yaw of 90 the forward vector is (1, 0, 0), so the expected move is 1.5 + 10 = 11.5
    // along x and about 0 along y and z. The aa part is added on world x, not along the forward
    // vector.
    EXPECT_NEAR(moved.x, aa + f.x * num, 0.05f);
    EXPECT_NEAR(moved.y, f.y * num, 0.05f);
    EXPECT_NEAR(moved.z, f.z * num, 0.05f);
}

TEST_F(SweepCarTest, LightsKeepTheColourTheFlashingReached) {
    // With the dump disabled there is nothing to wait for, so the panel is expected by about 20 s
    // instead of 24.5 s.
    dump->SetEnabled(false);
    sweep->Test01(work, 10, 0);
    // This stops just after the end test at 19 s, when the flashing has ended and the colour must
    // no longer change.
    StepSeconds(19.0f + 0.15f, kDt);
    ASSERT_FALSE(PropTween::IsTweening(*sweep->lights[0]));
    const Color kept = sweep->lights[0]->material.color;
    EXPECT_GT(kept.r, 0.5f) << "not reset to the grey";
    EXPECT_LE(kept.r, 1.5f);
    StepSeconds(1, kDt);
    EXPECT_EQ(sweep->lights[0]->material.color, kept);
    EXPECT_EQ(Count("WinPanel(Clone)"), 1) << "without the dump the panel opens at once";
}

TEST_F(SweepCarTest, ALevelLostDuringTheRunOpensNoWinPanel) {
    sweep->Test01(work, 10, 0);
    StepSeconds(10, kDt);
    gm().isLose = true;
    // The clock ends at 26 s, past the 24.5 s at which the panel would otherwise have opened, so
    // its absence is due to the loss.
    StepSeconds(16, kDt);
    EXPECT_EQ(Count("WinPanel(Clone)"), 0);
    EXPECT_FALSE(gm().isWin);
}

// The first word must appear as soon as the component is added, before any frame has run. The
// second must wait for a frame and come exactly once.
TEST_F(SweepCarTest, LogScriptWritesOneWordWhenCreatedAndOneOnItsFirstFrame) {
    auto o = SceneObject::Create("Check");
    o->AddComponent<Test007_sweeper>();
    EXPECT_TRUE(log.Contains(Test007_sweeper::kAwakeWord));
    EXPECT_FALSE(log.Contains(Test007_sweeper::kStartWord));
    StepFrames(1, kDt);
    EXPECT_EQ(log.Count(Test007_sweeper::kStartWord), 1);
}

}  // namespace
