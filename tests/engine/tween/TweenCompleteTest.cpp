#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "engine/tween/TypedTween.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TweenCompleteTest : public testing_support::EngineFixture {
protected:
    TweenCompleteTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

// Completing a tween runs its completion inside the call, wherever the tween is (still in its
// delay, half-way, not yet driven once), exactly once, and leaves its end value; later frames add
// nothing. A screen that completes running slides before starting new ones relies on this.
TEST_F(TweenCompleteTest, CompletionRunsAtOnceFromAnyPoint) {
    struct Case {
        const char* when;
        float delay;
        int framesBefore;
    };
    for (auto c : {Case{"before its first frame", 0, 0}, Case{"in its delay", 1, 3}, Case{"half-way", 0, 30},
                   Case{"half-way after a delay", 0.5f, 60}}) {
        SCOPED_TRACE(c.when);
        Transform& t = SceneObject::Create("t")->transform();
        int completions = 0;
        auto tween = tw::LocalMove(t, Vector3(4, 0, 0), 1)
                         .SetDelay(c.delay)
                         .SetEase(Ease::Linear)
                         .SetUpdate(true)
                         .OnComplete([&] { ++completions; });
        StepFrames(c.framesBefore);
        ASSERT_EQ(completions, 0);
        tween.Complete();
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(t.localPosition().x, 4);
        EXPECT_FALSE(tween.IsActive());
        tween.Complete();
        StepFrames(5);
        EXPECT_EQ(completions, 1);
    }
}

// A delayed call completed early runs its call at once and never again.
TEST_F(TweenCompleteTest, ADelayedCallCompletedEarlyCallsOnce) {
    int calls = 0;
    auto call = tw::DelayedCall(2, [&] { ++calls; });
    StepFrames(10);
    call.Complete();
    EXPECT_EQ(calls, 1);
    StepSeconds(3);
    EXPECT_EQ(calls, 1);
}

// A killed tween cannot be completed: its completion never runs, so a caller that waits for a
// completion to remove the tween from its own list must remove it first.
TEST_F(TweenCompleteTest, AKilledTweenNeverCompletes) {
    Transform& t = SceneObject::Create("t")->transform();
    int completions = 0;
    auto tween = tw::LocalMove(t, Vector3(4, 0, 0), 1).OnComplete([&] { ++completions; });
    StepFrames(5);
    tween.Kill();
    tween.Complete();
    StepSeconds(2);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(t.localPosition().x, 4);
}

}  // namespace
