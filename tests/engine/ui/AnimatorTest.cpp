// The trigger animator: a set trigger starts the clip that listens to it on the next frame and
// scales the object along the clip's curve; a trigger nothing listens to stays set.
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class AnimatorTest : public testing_support::EngineFixture {
protected:
    AnimatorTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    // The object starts at scale 2, not 1, so that a curve value used as a factor (2 * 1.25 = 2.5)
    // can be told from one used as the scale itself (1.25).
    Ref<Animator> Make() {
        auto o = SceneObject::Create("Coins");
        o->transform().SetLocalScale({2, 2, 1});
        auto a = o->AddComponent<Animator>();
        AnimatorClip clip;
        clip.trigger = "GetCoins";
        clip.duration = 0.5f;
        clip.scale = AnimationCurve::Linear(0, 1, 0.5f, 1.5f);
        a->clips.push_back(clip);
        return a;
    }
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipOnceAlongTheCurve) {
    auto a = Make();
    StepFrames(1);
    a->SetTrigger("GetCoins");
    EXPECT_TRUE(a->IsTriggerSet("GetCoins"));
    StepFrames(1);
    EXPECT_FALSE(a->IsTriggerSet("GetCoins")) << "taken by its clip";
    EXPECT_EQ(a->playing(), "GetCoins");
    EXPECT_EQ(a->timesFired("GetCoins"), 1);
    StepSeconds(0.25f);
    // x grows by 2 per second, so the tolerance of 0.05 leaves room for 25 ms of difference in
    // when the clip started.
    EXPECT_NEAR(a->transform().localScale().x, 2 * 1.25f, 0.05f) << "a factor of the scale it had";
    // 0.55 s in all is past the clip's 0.5 s: nothing plays any more, and the last factor 1.5
    // stays applied.
    StepSeconds(0.3f);
    EXPECT_EQ(a->playing(), "");
    EXPECT_NEAR(a->transform().localScale().x, 3, 1e-4f) << "held at the curve's end";
    EXPECT_NEAR(a->transform().localScale().y, 3, 1e-4f);
}

TEST_F(AnimatorTest, ATriggerNoClipListensToStaysSetAndResetClearsIt) {
    auto a = Make();
    a->SetTrigger("Other");
    // Setting a trigger twice is the same as setting it once; a single reset below clears it.
    a->SetTrigger("Other");
    StepSeconds(0.5f);
    EXPECT_TRUE(a->IsTriggerSet("Other"));
    EXPECT_EQ(a->playing(), "");
    EXPECT_EQ(a->transform().localScale().x, 2);
    a->ResetTrigger("Other");
    EXPECT_FALSE(a->IsTriggerSet("Other"));
    a->SetTrigger("GetCoins");
    // Triggers are taken on a frame, so one reset before the next frame starts no clip.
    a->ResetTrigger("GetCoins");
    StepFrames(2);
    EXPECT_EQ(a->timesFired("GetCoins"), 0);
}

}  // namespace
