// The rubbish box counting tagged colliders through its trigger: the pieces each level needs,
// the win 0.5 s after the last needed piece, pieces that leave again, and a lost level.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/MyGameManager.h"
#include "game/play/rubbish/CollectRubbishes.h"
#include "game/play/rubbish/Rubbish.h"
#include "game/play/rubbish/RubbishBox.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Moves kinematic pieces in and out of a box trigger by setting their positions, one physics step
// per move, and checks what the box counts. Each tagged collider inside raises num and adds an
// entry to the game manager's collectRubbishes; leaving undoes both. Reaching the level's number
// sets isShowWin at once, and the win itself with its cloned panel follows 0.5 s later. MakeBox
// has to come first in a box test, since it resets the shared game manager and sets the level.
constexpr float kStep = 0.02f;
const Vector3 kInside(0, 0.5f, 0);

class RubbishBoxTest : public testing_support::EngineFixture {
protected:
    // The box trigger at the origin (2 m across) and a win panel to clone.
    Ref<RubbishBox> MakeBox(int level) {
        auto gm = MyGameManager::GetInstance();
        gm->ResetGameData();
        // Set before the box is created, because the box publishes curLevelTotalNum for this level
        // by the end of the frame stepped below.
        gm->curLevel = level;
        panel = SceneObject::Create("Panel");
        // The inactive original is named "Panel" and its copies "Panel(Clone)", which is how
        // Panels tells them apart.
        panel->SetActive(false);
        auto boxObj = SceneObject::Create("Box");
        boxObj->transform().SetPosition(kInside);
        boxObj->transform().SetLocalScale(Vector3(2, 1, 2));
        boxObj->AddComponent<BoxCollider>()->isTrigger = true;
        auto box = boxObj->AddComponent<RubbishBox>();
        box->winObj = panel;
        StepFrames(1, kStep);
        return box;
    }
    // A kinematic piece out of the box, with `colliders` box colliders; tagged unless told not.
    Ref<SceneObject> Piece(const std::string& name, int colliders = 1, const char* tag = "Rubbish") {
        auto o = SceneObject::Create(name);
        o->tag = tag;
        // Starts 10 m away, clear of the trigger, so nothing is counted until Put moves it in.
        o->transform().SetPosition(Far());
        o->transform().SetLocalScale(Vector3(0.3f, 0.3f, 0.3f));
        auto body = o->AddComponent<Rigidbody>();
        // Kinematic, so a piece stays exactly where Put leaves it instead of falling or being
        // pushed.
        body->isKinematic = true;
        // The offset is scaled with the piece: 0.2 * 0.3 puts a second collider 0.06 m higher,
        // still well inside the box.
        for (int i = 0; i < colliders; ++i) o->AddComponent<BoxCollider>()->center = Vector3(0, 0.2f * i, 0);
        return o;
    }
    static Vector3 Far() { return Vector3(10, 0.5f, 0); }
    void Put(const Ref<SceneObject>& o, Vector3 at) {
        o->transform().SetPosition(at);
        // The trigger notices a move only when physics runs, so each Put includes one step.
        StepFrames(1, kStep);
    }
    static int Panels() {
        int n = 0;
        Engine::Get().ForEachObject([&](SceneObject& o) {
            // Objects already being destroyed are left out.
            if (o.name == "Panel(Clone)" && !o.IsDestroying()) ++n;
        });
        return n;
    }
    MyGameManager& gm() { return *MyGameManager::GetInstance(); }
    Ref<SceneObject> panel;
};

TEST_F(RubbishBoxTest, EachLevelNeedsItsNumberOfPiecesAndPublishesIt) {
    struct Case { int level, pieces; };
    // The pairs are the first and last levels of each band, such as 7 and 11 for four pieces, so a
    // shifted table entry at a band's edge is caught.
    for (auto c : {Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{6, 3}, Case{7, 4}, Case{11, 4}, Case{12, 5},
                   Case{16, 5}, Case{17, 6}, Case{22, 6}, Case{23, 7}, Case{29, 7}, Case{30, 10}}) {
        SCOPED_TRACE(c.level);
        auto box = MakeBox(c.level);
        EXPECT_EQ(gm().curLevelTotalNum, c.pieces);
        EXPECT_EQ(box->Needed(c.level), c.pieces);
        Destroy(Ref<SceneObject>(&box->gameObject()));
        // Gives the destroyed box a frame to go away before the next one is made.
        StepFrames(1, kStep);
    }
    EXPECT_EQ(static_cast<int>(RubbishBox::DefaultTable().size()), 30);
}

TEST_F(RubbishBoxTest, ALevelPastTheTableLogsAnErrorAndUsesTheLastEntry) {
    ExpectLogLine("level 31 is outside the table of 30 levels; using its last entry");
    MakeBox(31);
    // 10 is the entry for level 30, the last in the table.
    EXPECT_EQ(gm().curLevelTotalNum, 10);
}

TEST_F(RubbishBoxTest, TheWinPanelOpensHalfASecondAfterTheLastNeededPiece) {
    auto box = MakeBox(2);
    auto a = Piece("PieceA"), b = Piece("PieceB");
    Put(a, kInside);
    // Twice the win delay with one piece of the two, to show that no win is scheduled early.
    StepSeconds(1, kStep);
    EXPECT_EQ(box->num, 1);
    EXPECT_FALSE(box->isShowWin);
    Put(b, kInside);
    EXPECT_TRUE(log.Contains("PieceB"));  // each counted piece's name is logged
    EXPECT_TRUE(box->isShowWin);
    StepSeconds(0.4f, kStep);
    EXPECT_EQ(Panels(), 0);
    EXPECT_FALSE(gm().isWin);
    // 0.4 s and then 0.56 s in total bracket the 0.5 s delay.
    StepSeconds(0.16f, kStep);
    EXPECT_EQ(Panels(), 1);
    EXPECT_TRUE(gm().isWin);
    EXPECT_FALSE(gm().IsComputeTime);
    EXPECT_FALSE(gm().SliderTouchIsActive);
    EXPECT_TRUE(log.Contains("win"));
    StepSeconds(2, kStep);
    EXPECT_EQ(Panels(), 1);  // once
}

TEST_F(RubbishBoxTest, APieceThatEntersAndLeavesChangesNothingAndOthersDoNotCount) {
    auto box = MakeBox(2);
    auto piece = Piece("Piece");
    auto stone = Piece("Stone", 1, "Untagged");
    Put(stone, kInside);
    EXPECT_EQ(box->num, 0);
    Put(piece, kInside);
    EXPECT_EQ(box->num, 1);
    EXPECT_EQ(gm().collectRubbishes.size(), 1u);
    Put(piece, Far());
    EXPECT_EQ(box->num, 0);
    EXPECT_TRUE(gm().collectRubbishes.empty());
    StepSeconds(1, kStep);
    EXPECT_FALSE(box->isShowWin);
    EXPECT_FALSE(gm().isWin);
}

// The count is not looked at again when the delay ends: num is back at 0 after 0.2 s, yet the win
// scheduled by the first entry still arrives.
TEST_F(RubbishBoxTest, APieceLostWithinTheHalfSecondStillWins) {
    auto box = MakeBox(1);
    auto piece = Piece("Piece");
    Put(piece, kInside);
    StepSeconds(0.2f, kStep);
    Put(piece, Far());
    EXPECT_EQ(box->num, 0);
    StepSeconds(0.5f, kStep);
    EXPECT_TRUE(gm().isWin);
    EXPECT_EQ(Panels(), 1);
}

TEST_F(RubbishBoxTest, AfterALossTheScheduledWinDoesNothing) {
    auto box = MakeBox(1);
    gm().isLose = true;  // as the lose sequence leaves it (its panel would also stop the clock)
    Put(Piece("Piece"), kInside);
    // A loss does not stop the counting or the scheduling. It is checked when the delayed win
    // runs, which then does nothing.
    EXPECT_TRUE(box->isShowWin);
    StepSeconds(1, kStep);
    EXPECT_FALSE(gm().isWin);
    EXPECT_EQ(Panels(), 0);
    EXPECT_FALSE(log.Contains("win"));
}

TEST_F(RubbishBoxTest, EveryTaggedColliderCountsAndTheRubbishListFollowsTheCount) {
    auto box = MakeBox(3);  // needs 2
    auto twin = Piece("Twin", 2);
    Put(twin, kInside);
    EXPECT_EQ(box->num, 2);
    EXPECT_EQ(gm().collectRubbishes.size(), 2u);
    EXPECT_TRUE(box->isShowWin);  // one piece with two colliders is enough
    auto single = Piece("Single");
    Put(single, kInside);
    EXPECT_EQ(gm().collectRubbishes.size(), 3u);
    // One move takes away both of the twin's entries, 3 - 2 = 1, and the one left is the single
    // piece's, so entries are removed by object and not by their place in the list.
    Put(twin, Far());
    EXPECT_EQ(box->num, 1);
    ASSERT_EQ(gm().collectRubbishes.size(), 1u);
    EXPECT_EQ(gm().collectRubbishes[0].get(), single.get());
}

TEST_F(RubbishBoxTest, APiecePressesDownAndTurnsWhiteThenBlinksWhenStarted) {
    // Built by hand because Piece adds no ConstantForce or MeshRenderer.
    auto o = SceneObject::Create("Piece");
    o->AddComponent<Rigidbody>();
    o->AddComponent<BoxCollider>();
    auto force = o->AddComponent<ConstantForce>();
    auto mr = o->AddComponent<MeshRenderer>();
    // A colour that is neither white nor the blink's grey, so the white seen a frame later must
    // have been set by the piece.
    mr->material.color = Color(0.2f, 0.3f, 0.4f, 1);
    auto piece = o->AddComponent<Rubbish>();
    StepFrames(1, kStep);
    EXPECT_EQ(force->force, Vector3(0, -100, 0));
    EXPECT_EQ(mr->material.color, Color::white());
    piece->ShowColor01();
    EXPECT_EQ(mr->material.color, Color(0.7f, 0.7f, 0.7f, 1));
    // Each wait of 0.62 s covers one colour change: grey to white, then white back to grey.
    StepSeconds(0.62f, kStep);
    EXPECT_EQ(mr->material.color, Color::white());
    StepSeconds(0.62f, kStep);
    EXPECT_EQ(mr->material.color, Color(0.7f, 0.7f, 0.7f, 1));
}

TEST_F(RubbishBoxTest, TheLoadersOwnBoxIsTaggedLikeTheVehicleOnItsFirstFrame) {
    auto box = SceneObject::Create("LoaderBox");
    box->AddComponent<CollectRubbishes>();
    EXPECT_EQ(box->tag, "Untagged");  // not when created
    // The tag is set during the first frame, so a search for "CarBox" made before it does not find
    // this object.
    StepFrames(1, kStep);
    EXPECT_EQ(box->tag, "CarBox");
    ASSERT_EQ(SceneObject::FindGameObjectsWithTag("CarBox").size(), 1u);
}

}  // namespace
