// The older screen set's parking stage: more than a second in both boxes with the heading within
// 20 degrees wins, without a sideways test.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameData.h"
#include "game/play/parking/StopStage.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Builds a bare stage with two trigger boxes and drops a tagged vehicle into both, then steps time
// to see whether the stage declares a win. The outcome is read from the stage's winOver and from
// the static GameData flags, which outlive a test and are therefore reset on both sides of it.
// Vehicle is called after SetUp, once the stage is active.
class StopStageTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameData::Reset();
        auto root = SceneObject::Create("Stage");
        // Inactive while it is put together, so the stage does not start running before cube1 and
        // cube2 are set.
        root->SetActive(false);
        stage = root->AddComponent<StopStage>();
        for (int i = 0; i < 2; ++i) {
            auto box = SceneObject::Create(i == 0 ? "Cube1" : "Cube2");
            box->transform().SetParent(&root->transform(), false);
            box->transform().SetLocalPosition({0, 0.5f, i == 0 ? 1.5f : -1.5f});
            auto cube = box->AddComponent<StopCube>();
            auto collider = box->AddComponent<BoxCollider>();
            collider->size = {150, 1, 4};
            collider->isTrigger = true;
            (i == 0 ? stage->cube1 : stage->cube2) = cube;
        }
        root->SetActive(true);
    }
    void TearDown() override {
        GameData::Reset();
        EngineFixture::TearDown();
    }
    // A floating body with its box tagged "CarBox", at a pose in the stage's frame.
    void Vehicle(float x, float yaw) {
        auto body = SceneObject::Create("Truck");
        body->transform().SetPositionAndRotation({x, 0.5f, 0}, Quaternion::Euler(0, yaw, 0));
        // No floor is built here, so gravity would pull the body out of the boxes.
        body->AddComponent<Rigidbody>()->useGravity = false;
        auto box = SceneObject::Create("TruckBox");
        box->tag = "CarBox";
        box->transform().SetParent(&body->transform(), false);
        box->AddComponent<BoxCollider>()->size = {1.6f, 0.6f, 3.2f};
    }
    Ref<StopStage> stage;
};

TEST_F(StopStageTest, MoreThanASecondInBothBoxesWinsWhateverTheSidewaysOffset) {
    Vehicle(0.6f, 10);
    // 0.98 s and then 1.04 s in total bracket the one-second limit, with room for a step of 0.02 s
    // on either side.
    StepSeconds(0.98f, 0.02f);
    EXPECT_FALSE(stage->winOver) << "one second is not enough";
    StepSeconds(0.06f, 0.02f);
    EXPECT_TRUE(stage->winOver);
    EXPECT_TRUE(GameData::isStop);
    EXPECT_TRUE(GameData::isWin);
    EXPECT_TRUE(SceneObject::Find("WinMenu(Clone)"));
}

// Exactly 20 degrees already counts as too far off, and three times the needed second does not
// change that.
TEST_F(StopStageTest, HeadingTwentyDegreesOffNeverWins) {
    Vehicle(0, 20);
    StepSeconds(3, 0.02f);
    EXPECT_FALSE(stage->winOver);
    EXPECT_FALSE(GameData::isWin);
}

TEST_F(StopStageTest, AGameOverStageDoesNothing) {
    // Set before the vehicle exists, so no time is gathered in the boxes beforehand. The pose and
    // the 2 s would otherwise win.
    GameData::isGameOver = true;
    Vehicle(0, 0);
    StepSeconds(2, 0.02f);
    EXPECT_FALSE(stage->winOver);
}

}  // namespace
