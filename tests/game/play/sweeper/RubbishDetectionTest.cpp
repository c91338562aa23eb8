// A dirt patch touched by the sweeper's "detection" collider flattens, fades and goes, and moves
// the arrow on only when it was the arrow's target; anything else touching it is only logged.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/MyGameManager.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/sweeper/RubbishDetection.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::kDt;

// Each test starts with the arrow on Dust01 and three patches listed; Dust07 exists but is not on
// the list.
class RubbishDetectionTest : public testing_support::EngineFixture {
protected:
    // The patch is split in two: the parent carries the renderer that fades, the child carries the
    // trigger and the script and is the part that flattens. Tests reach the child through
    // GetChild(0).
    Ref<SceneObject> Patch(const std::string& name, float x) {
        auto p = SceneObject::Create(name);
        p->tag = "dust";
        p->transform().SetPosition({x, 0, 0});
        p->AddComponent<MeshRenderer>()->material.color = Color(0.4f, 0.3f, 0.2f, 1);
        auto t = SceneObject::Create("Detect");
        t->transform().SetParent(&p->transform(), false);
        t->AddComponent<BoxCollider>()->isTrigger = true;
        t->AddComponent<RubbishDetection>();
        return p;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        MyGameManager::GetInstance()->ResetGameData();
        // The patches lie ten units apart, so a touch over one does not reach its neighbours.
        p1 = Patch("Dust01", 10);
        p2 = Patch("Dust02", 20);
        p3 = Patch("Dust03", 30);
        p7 = Patch("Dust07", 40);
        auto o = SceneObject::Create("Arrow");
        // This arrow gets no final target, which is why Target() can end up as "none" once the
        // listed patches are swept.
        arrow = o->AddComponent<Arrow>();
        StepFrames(2, kDt);
    }
    // A body with a trigger of the given tag, put over x for a few steps and taken away again.
    void Touch(float x, const std::string& tag) {
        auto s = SceneObject::Create("Sweeper");
        s->tag = tag;
        // Without gravity the body stays at the patch's height for the steps it is there.
        s->AddComponent<Rigidbody>()->useGravity = false;
        s->AddComponent<BoxCollider>()->isTrigger = true;
        s->transform().SetPosition({x, 0, 0});
        StepFrames(3, kDt);
        Destroy(s);
        StepFrames(1, kDt);
    }
    std::string Target() const { return arrow->target ? arrow->target->gameObject().name : "none"; }
    Ref<SceneObject> p1, p2, p3, p7;
    Ref<Arrow> arrow;
};

TEST_F(RubbishDetectionTest, AnythingButTheDetectionColliderIsOnlyLogged) {
    Touch(10, "CarBox");
    EXPECT_TRUE(log.Contains("CarBox"));
    // A swept patch is gone within about 1.1 s, so one that still exists after 1.5 s was really
    // left alone.
    StepSeconds(1.5f, kDt);
    EXPECT_TRUE(p1);
    EXPECT_EQ(p1->transform().GetChild(0)->localScale(), Vector3::one());
    EXPECT_EQ(Target(), "Dust01");
    EXPECT_EQ(MyGameManager::GetInstance()->arrowTargets.size(), 3u);
}

// The arrow moves on during the touch itself, while the old patch is still flattening and fading.
TEST_F(RubbishDetectionTest, TheTargetFlattensFadesGoesAndTheArrowMovesOn) {
    Touch(10, "detection");
    EXPECT_EQ(Target(), "Dust02");
    auto child = p1->transform().GetChild(0);
    EXPECT_FALSE(child->gameObject().GetComponent<BoxCollider>()->enabled()) << "counted once";
    StepSeconds(0.3f, kDt);
    EXPECT_NEAR(child->localScale().z, 0, 1e-4f);
    EXPECT_LT(p1->GetComponent<MeshRenderer>()->material.color.a, 0.7f);
    // Red started at 0.4, so a value of 1 shows the colour was replaced and not just made
    // transparent.
    EXPECT_EQ(p1->GetComponent<MeshRenderer>()->material.color.r, 1) << "the patch fades from white";
    StepSeconds(0.8f, kDt);
    EXPECT_FALSE(p1);
}

// The list goes from three to two when Dust03 is swept early. Sweeping Dust01 then leads the arrow
// to Dust02, and sweeping Dust02 leaves no target, since Dust03 is already off the list, and logs
// the end of the sweep.
TEST_F(RubbishDetectionTest, APatchNeverListedIsStillSweptAndMovesNothing) {
    Touch(40, "detection");
    StepSeconds(1.2f, kDt);
    EXPECT_FALSE(p7);
    EXPECT_EQ(Target(), "Dust01");
    EXPECT_EQ(MyGameManager::GetInstance()->arrowTargets.size(), 3u);
    Touch(30, "detection");  // out of order: taken off the list, the arrow stays
    EXPECT_EQ(Target(), "Dust01");
    EXPECT_EQ(MyGameManager::GetInstance()->arrowTargets.size(), 2u);
    Touch(10, "detection");
    Touch(20, "detection");
    EXPECT_EQ(Target(), "none");
    EXPECT_TRUE(log.Contains("清扫完毕！！！！"));
}

}  // namespace
