// The dump truck's carriage: the open and its own close on their timeline, space while up,
// the rubbish let go, and the door's per-frame steps and resting angles.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/HashTween.h"
#include "game/flow/GameData.h"
#include "game/flow/MyGameManager.h"
#include "game/play/rubbish/UnloadControl.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kFineDt = 0.01f;  // fine frames, so times land within a frame of their marks

class UnloadControlTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameData::isWin = GameData::isGameOver = GameData::isStop = false;
        auto truck = SceneObject::Create("Truck");
        carriage = SceneObject::Create("Carriage");
        carriage->transform().SetParent(&truck->transform(), false);
        carriage->transform().SetLocalEulerAngles(Vector3(0, 270, 270));
        door = SceneObject::Create("Door");
        door->transform().SetParent(&carriage->transform(), false);
        control = truck->AddComponent<UnloadControl>();
        control->carriage = carriage;
        control->door = door;
        control->doorRotationLimit = Vector2(0, 31);
        for (auto* support : {&control->support1, &control->support2}) {
            auto base = SceneObject::Create("Base");
            base->transform().SetLocalEulerAngles(Vector3(90, 0, 0));
            auto ram = SceneObject::Create("Ram"), rod = SceneObject::Create("Rod");
            ram->transform().SetLocalScale(Vector3(0.12f, 0.12f, 0.1f));
            rod->transform().SetLocalScale(Vector3(0.1032888f, 0.1032888f, 0.05f));
            *support = {base, ram, rod};
        }
        StepFrames(1, kFineDt);
    }
    float CarriageZ() const { return carriage->transform().localEulerAngles().z; }
    float DoorZ() const { return door->transform().localEulerAngles().z; }
    // Seconds since the open began, stepped on to `t`.
    void At(float t) {
        while (clock + kFineDt / 2 < t) {
            StepFrames(1, kFineDt);
            clock += kFineDt;
        }
    }
    Ref<SceneObject> carriage, door;
    Ref<UnloadControl> control;
    float clock = 0;
};

TEST_F(UnloadControlTest, OpenTipsTheCarriageAndClosesItselfAfterTheMovesAndASecond) {
    EXPECT_EQ(UnloadControl::GetInstance().get(), control.get());
    control->OnOpenCarriage();
    EXPECT_TRUE(control->isUp);
    At(0.55f);
    EXPECT_NEAR(CarriageZ(), 292.5f, 0.9f);  // linear: halfway at half the time (within 2 frames)
    At(1.1f);
    EXPECT_NEAR(CarriageZ(), 315, 0.05f);
    EXPECT_NEAR(control->support1[1]->transform().localScale().z, 0.2f, 1e-4);
    EXPECT_NEAR(control->support2[2]->transform().localScale().z, 0.12f, 1e-4);
    // The bases turn over 1.2 x 1.1 s, easing out: 90 (1 - sin(1.1 / 1.32 x 90)) = 3.1 short at 1.1 s.
    EXPECT_NEAR(control->support1[0]->transform().localEulerAngles().x, 3.07f, 0.8f);
    At(1.33f);
    EXPECT_NEAR(control->support1[0]->transform().localEulerAngles().x, 0, 0.05f);
    At(2.09f);
    EXPECT_TRUE(control->isUp);
    At(2.12f);
    EXPECT_FALSE(control->isUp);  // closing 2.1 s after the open began
    // The bases go back down over 0.7 x 1.1 s, easing in: 90 (1 - cos(45)) = 26.4 at half the time.
    At(2.1f + 0.385f);
    EXPECT_NEAR(control->support2[0]->transform().localEulerAngles().x, 26.4f, 2.0f);
    At(2.1f + 0.55f);
    EXPECT_NEAR(CarriageZ(), 292.5f, 0.9f);
    At(2.1f + 0.78f);
    EXPECT_NEAR(control->support2[0]->transform().localEulerAngles().x, 90, 0.05f);
    At(2.1f + 1.12f);
    EXPECT_NEAR(CarriageZ(), 270, 0.05f);
    EXPECT_NEAR(control->support1[1]->transform().localScale().z, 0.1f, 1e-4);
    EXPECT_NEAR(control->support1[2]->transform().localScale().z, 0.05f, 1e-4);
}

TEST_F(UnloadControlTest, SpaceWhileUpClosesAtOnceAndTheScheduledCloseStillFollows) {
    auto& in = InputSystem::Get();
    in.PressKey(KeyCode::Space);
    At(0.01f);
    in.ReleaseKey(KeyCode::Space);
    EXPECT_TRUE(control->isUp);  // space while down opens
    At(0.5f);
    const float tipped = CarriageZ();
    EXPECT_GT(tipped, 285);
    in.PressKey(KeyCode::Space);
    At(0.51f);
    in.ReleaseKey(KeyCode::Space);
    EXPECT_FALSE(control->isUp);
    At(0.6f);
    EXPECT_LT(CarriageZ(), tipped);  // the close took the carriage over from the open
    At(1.7f);
    EXPECT_NEAR(CarriageZ(), 270, 0.05f);
    EXPECT_EQ(HashTween::Count(*carriage), 0);
    At(2.12f);  // the open's own close runs, with the same targets
    EXPECT_EQ(HashTween::Count(*carriage), 1);
    EXPECT_FALSE(control->isUp);
    At(3.3f);
    EXPECT_NEAR(CarriageZ(), 270, 0.05f);
}

TEST_F(UnloadControlTest, OpeningLetsEveryRubbishBoxColliderSlideAndLogsIt) {
    auto piece = SceneObject::Create("Piece");
    piece->tag = "Rubbish";
    auto a = piece->AddComponent<BoxCollider>(), b = piece->AddComponent<BoxCollider>();
    auto other = SceneObject::Create("Crate")->AddComponent<BoxCollider>();
    a->material.dynamicFriction = b->material.dynamicFriction = other->material.dynamicFriction = 0.6f;
    log.Clear();
    control->OnOpenCarriage();
    EXPECT_EQ(a->material.dynamicFriction, 0);
    EXPECT_EQ(b->material.dynamicFriction, 0);
    EXPECT_EQ(other->material.dynamicFriction, 0.6f);
    int zeros = 0;
    for (auto& line : log.lines()) zeros += line.text == "0.000000";
    EXPECT_EQ(zeros, 2);
    At(3.5f);
    EXPECT_EQ(a->material.dynamicFriction, 0);  // the close gives nothing back
}

// Friction written while a piece already rests takes effect in the next physics step: held on a
// 25 degree slope by 0.6 (tan 25 = 0.47), it slides once the open leaves (0 + 0.6) / 2 = 0.3.
TEST_F(UnloadControlTest, APieceHeldOnASlopeSlidesOnceTheOpenLetsItGo) {
    auto slope = SceneObject::Create("Slope");
    slope->transform().SetEulerAngles(Vector3(25, 0, 0));
    slope->transform().SetLocalScale(Vector3(4, 0.2f, 6));
    slope->AddComponent<BoxCollider>()->material.dynamicFriction = 0.6f;
    auto piece = SceneObject::Create("Piece");
    piece->tag = "Rubbish";
    piece->transform().SetRotation(slope->transform().rotation());
    piece->transform().SetPosition(slope->transform().TransformPoint(Vector3(0, 0.5f + 1.0f, 0)));
    piece->transform().SetLocalScale(Vector3(0.4f, 0.4f, 0.4f));
    piece->AddComponent<Rigidbody>();
    piece->AddComponent<BoxCollider>()->material.dynamicFriction = 0.6f;
    StepSeconds(1.5f, 0.02f);
    const Vector3 rest = piece->transform().position();
    StepSeconds(1, 0.02f);
    EXPECT_LT((piece->transform().position() - rest).magnitude(), 0.02f) << "held by friction";
    control->OnOpenCarriage();
    StepSeconds(1, 0.02f);
    EXPECT_GT((piece->transform().position() - rest).magnitude(), 0.4f) << "let go";
}

TEST_F(UnloadControlTest, TheDoorStepsAFrameAtATimeAndRestsPastItsLimits) {
    // Down from the start: 0 + 1.5 is above the closed limit 0, so one step back and it rests.
    StepFrames(3, kFineDt);
    EXPECT_NEAR(DoorZ(), 358.5f, 1e-2);
    control->isUp = true;
    StepFrames(1, 0.1f);  // a long frame moves it no further than a short one
    EXPECT_NEAR(DoorZ(), 0, 1e-2);
    int frames = 1;
    while (DoorZ() < 31 && frames < 100) {
        StepFrames(1, kFineDt);
        ++frames;
    }
    EXPECT_EQ(frames, 22);
    StepFrames(5, kFineDt);
    EXPECT_NEAR(DoorZ(), 31.5f, 1e-2);  // past the open limit by less than a step
    control->isUp = false;
    StepFrames(30, kFineDt);
    EXPECT_NEAR(DoorZ(), 358.5f, 1e-2);  // one step under the closed limit
    control->doorRotationLimit.x = 1;
    control->isUp = true;
    StepFrames(2, kFineDt);
    control->isUp = false;
    StepFrames(10, kFineDt);
    EXPECT_NEAR(DoorZ(), 358.5f, 1e-2);  // 2.5 degrees under a limit of 1: between one and two steps
}

TEST_F(UnloadControlTest, TheDoorHoldsWhileTheOlderSetsLevelHasStoppedButNotAfterAMainSetWin) {
    GameData::isStop = true;
    control->isUp = true;
    StepFrames(5, kFineDt);
    EXPECT_NEAR(DoorZ(), 358.5f, 1e-2);
    GameData::isStop = false;
    MyGameManager::GetInstance()->isWin = true;
    StepFrames(5, kFineDt);
    EXPECT_NEAR(DoorZ(), 6, 1e-2);
}

}  // namespace
