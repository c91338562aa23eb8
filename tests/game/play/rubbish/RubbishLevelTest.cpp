// Rubbish and dump levels played through their on-screen controls, headless: pieces pushed into
// the box with the lowered shovel and the pedals, a load tipped out of the dump truck's carriage
// over the box, and the scripted loader run from its button until the player drives again. Also
// the scene rule every level template keeps: each piece has exactly one collider, tagged.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/machinery/CraneJib.h"
#include "game/play/rubbish/RubbishBox.h"
#include "game/play/rubbish/UnloadControl.h"
#include "game/play/rubbish/XuanZuan.h"
#include "game/play/sweeper/Arrow.h"
#include "tests/game/play/LevelTestKit.h"

using namespace engine;

namespace {

class RubbishLevelTest : public leveltest::LevelTest {
protected:
    bool Load(int level) {
        Prefs::SetInt("level", level);
        if (!LoadCity(level)) return false;
        box = FindObjectOfType<RubbishBox>();
        return true;
    }
    static std::vector<Ref<SceneObject>> Pieces() { return SceneObject::FindGameObjectsWithTag("Rubbish"); }
    bool Won() { return Count("UI_Win(Clone)") == 1 && gm().isWin; }
    // Holds the gas until the box has scheduled its win (or seconds pass), then lets go.
    void PushUntilCounted(float seconds) {
        Hold("GasButton", leveltest::kPedal);
        StepUntil([&] { return box->isShowWin || gm().isLose; }, seconds, kDt);
        Lift(leveltest::kPedal);
    }
    Ref<RubbishBox> box;
};

TEST_F(RubbishLevelTest, PiecesPushedIntoTheBayWithTheLoweredShovelWinTheLevel) {
    ExpectLogLine("carries no TrueParkingSpace");  // the arrow's target is the box, not a slot
    ASSERT_TRUE(Load(2));
    ASSERT_TRUE(box);
    EXPECT_EQ(gm().curLevelTotalNum, 2);
    StepSeconds(0.5f, kDt);
    Tap("CollectButton");
    StepSeconds(1.5f, kDt);
    PushUntilCounted(15);
    ASSERT_TRUE(box->isShowWin) << "inside: " << box->num;
    EXPECT_GE(gm().collectRubbishes.size(), 2u);  // what the rubbish bar shows
    StepSeconds(1, kDt);
    EXPECT_TRUE(Won());
    EXPECT_FALSE(gm().isLose);
    EXPECT_FALSE(gm().IsComputeTime);
}

TEST_F(RubbishLevelTest, TheLoadTippedOutOfTheCarriageOverTheBoxWinsTheDumpLevel) {
    ExpectLogLine("carries no TrueParkingSpace");
    ASSERT_TRUE(Load(3));
    ASSERT_TRUE(box);
    auto control = UnloadControl::GetInstance();
    ASSERT_TRUE(control);
    StepSeconds(1, kDt);
    EXPECT_EQ(box->num, 0);  // the load rides on the carriage
    for (auto& p : Pieces()) EXPECT_GT(p->transform().position().y, 0.8f) << p->name;
    Tap("UnloadButton");
    EXPECT_TRUE(control->isUp);
    StepUntil([&] { return box->isShowWin; }, 4, kDt);
    EXPECT_TRUE(box->isShowWin) << "inside: " << box->num;
    EXPECT_GT(control->carriage->transform().localEulerAngles().z, 290);  // tipped, not yet closing
    StepSeconds(1, kDt);
    EXPECT_TRUE(Won());
    EXPECT_GE(box->num, 2);
    for (auto& p : Pieces()) EXPECT_LT(p->transform().position().y, 0.8f) << p->name;  // all out
}

TEST_F(RubbishLevelTest, TheLoaderRunDrivesToTheLoadCarriesItBackAndGivesControlBack) {
    ASSERT_TRUE(Load(8));
    auto run = XuanZuan::instance;
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->aa && run->rubbish && run->trueParkingSpace01 && run->trueParkingSpace02);
    EXPECT_EQ(run->trueParkingSpace01->transform().localScale(), Vector3::zero());
    const Vector3 start = car->transform().position();
    StepSeconds(0.5f, kDt);
    Tap("LoadButton");
    EXPECT_FALSE(gm().isCanControll);
    EXPECT_EQ(screen->sf->cameraName, "Camera1");
    const float tapped = Time::time();
    // The wheels spin half a turn per 1.5 s while it drives, and rest at (0, 0, 90) at the load.
    ASSERT_FALSE(run->wheels.empty());
    auto wheel = run->wheels[0];
    const Vector3 w0 = wheel->transform().localEulerAngles();
    StepSeconds(0.5f, kDt);
    EXPECT_GT((wheel->transform().localEulerAngles() - w0).magnitude(), 30) << "spinning";
    ASSERT_TRUE(StepUntil([&] { return run->isForward; }, 8, kDt));
    EXPECT_GE(run->aa->position, 0.99f);
    EXPECT_NEAR(Time::time() - tapped, 0.99f / 0.2f, 0.1f);  // at the follower's speed of 0.2
    EXPECT_EQ(run->rubbish->transform().parent(), &car->transform());
    StepFrames(3, kDt);
    EXPECT_LT((wheel->transform().localEulerAngles() - Vector3(0, 0, 90)).magnitude(), 0.01f) << "at rest";
    // The load's pieces keep their place on the loader while it backs away with them.
    const float loaded = Time::time();
    ASSERT_TRUE(StepUntil([&] { return run->isActive; }, 8, kDt));
    EXPECT_NEAR(Time::time() - loaded, 7, 0.05f);  // 3.5 s to hold, 3.5 s to tip back
    const float backing = Time::time();
    std::vector<Vector3> onCar;
    for (auto& p : run->rubbish->GetComponentsInChildren<Rigidbody>())
        onCar.push_back(car->transform().InverseTransformPoint(p->transform().position()));
    ASSERT_FALSE(onCar.empty());
    ASSERT_TRUE(StepUntil([&] { return gm().isCanControll; }, 10, kDt));
    EXPECT_NEAR(Time::time() - backing, 1.5f, 0.05f);
    EXPECT_TRUE(run->isActive) << "control comes back while the loader still backs out";
    auto arrival = SceneObject::Find("ConstructionPos02");
    ASSERT_TRUE(arrival);
    EXPECT_EQ(Arrow::instanse->target.get(), &arrival->transform());
    EXPECT_EQ(arrival->transform().localPosition(), Vector3(0, 4, 0));
    EXPECT_EQ(run->trueParkingSpace01->transform().localScale(), Vector3::one());
    ASSERT_TRUE(StepUntil([&] { return !run->isActive; }, 6, kDt));
    StepFrames(2, kDt);
    EXPECT_FALSE(run->trueParkingSpace02);  // the bay at the load is gone
    EXPECT_LT((car->transform().position() - start).magnitude(), 1.5f);  // back near the start
    int k = 0;
    for (auto& p : run->rubbish->GetComponentsInChildren<Rigidbody>()) {
        const Vector3 now = car->transform().InverseTransformPoint(p->transform().position());
        EXPECT_LT((now - onCar[k++]).magnitude(), 0.3f) << p->gameObject().name;
    }
    // Driving again: the follower lets go of the loader.
    const float z = car->transform().position().z;
    const Vector3 fwd = car->transform().forward();
    Hold("GasButton", leveltest::kPedal);
    StepSeconds(1.5f, kDt);
    Lift(leveltest::kPedal);
    EXPECT_GT(Vector3::Dot(car->transform().position() - start, fwd), 1.0f) << z;
}

// Each piece is one object tagged "Rubbish" with exactly one collider, since the box counts
// colliders; every box level holds at least the pieces it needs.
TEST_F(RubbishLevelTest, EveryLevelsPiecesHaveOneTaggedColliderAndEnoughOfThem) {
    int boxLevels = 0;
    for (int level = 1; level <= 24; ++level) {
        SCOPED_TRACE(level);
        auto root = Templates::Load("Level/Level" + std::to_string(level));
        ASSERT_TRUE(root);
        int pieces = 0;
        bool hasBox = false;
        root->VisitTree(true, [&](const SceneObject& o) {
            if (o.GetComponent<RubbishBox>()) hasBox = true;
            if (o.tag != "Rubbish") return true;
            ++pieces;
            EXPECT_EQ(o.GetComponents<Collider>().size(), 1u) << o.name;
            // A tagged object under another piece would be a second tagged collider of it.
            for (auto* up = o.transform().parent(); up; up = up->parent())
                EXPECT_NE(up->gameObject().tag, "Rubbish") << o.name;
            return true;
        });
        if (hasBox) {
            ++boxLevels;
            EXPECT_GE(pieces, RubbishBox::DefaultTable()[level - 1]);
        }
    }
    EXPECT_GE(boxLevels, 2);
}

}  // namespace
