// The rubbish bar: its clip height eases to the collected fraction, and it blinks while that
// height is 0.05 or less.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sprite2d/SpriteRenderer.h"
#include "game/flow/MyGameManager.h"
#include "game/play/level/Process.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::kDt;

// Checks the bar on its own, without a level: the test sets the number collected and the target on
// the game manager, steps frames and reads the clip rectangle and colour of the sprite. The
// collected fraction is the target height, the height eases towards it, and the height decides
// whether the blink runs. The blink therefore ends when the eased height passes the threshold, not
// when the fraction does.
class ProcessTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gm = MyGameManager::GetInstance();
        auto bar = SceneObject::Create("RubbishBar");
        clip = bar->AddComponent<ClippedSprite>();
        bar->SetActive(false);  // the fields first, as the scene sets them
        // Added while the object is inactive, so the component starts with its sprite reference
        // already filled.
        process = bar->AddComponent<Process>();
        process->cs = clip;
        bar->SetActive(true);
    }
    void Collected(int n, int total) {
        // Only the length of the list matters for the fraction, so empty references will do.
        gm->collectRubbishes.assign(static_cast<size_t>(n), Ref<SceneObject>());
        gm->curLevelTotalNum = total;
    }
    Ref<MyGameManager> gm;
    Ref<ClippedSprite> clip;
    Ref<Process> process;
};

TEST_F(ProcessTest, FractionIsZeroWithoutATarget) {
    // A level with no target gives 0 and not a division by zero; with one, 3 of 4 gives 0.75.
    EXPECT_FLOAT_EQ(Process::CollectedFraction(3, 0), 0);
    EXPECT_FLOAT_EQ(Process::CollectedFraction(3, 4), 0.75f);
}

TEST_F(ProcessTest, EmptyBarBlinksToTransparentAndBackHalfASecondEachWay) {
    Collected(0, 5);
    StepFrames(2, kDt);
    EXPECT_TRUE(process->isShan);
    EXPECT_EQ(process->sp, Ref<SpriteRenderer>(clip.get())) << "the sprite on the bar's own object";
    // Lowest and highest alpha over each quarter second: transparent around 0.5 s and 1.5 s,
    // opaque again around 1 s and 2 s.
    auto range = [&](float seconds) {
        // Starting from the opposite ends lets the first sampled frame replace both values.
        float lo = 1, hi = 0;
        for (float t = 0; t < seconds; t += kDt) {
            StepFrames(1, kDt);
            lo = std::min(lo, clip->color.a);
            hi = std::max(hi, clip->color.a);
        }
        return std::pair{lo, hi};
    };
    // Only moves the clock on; each later call continues where the previous one stopped.
    range(0.375f);
    EXPECT_LT(range(0.25f).first, 0.02f);  // 0.375 .. 0.625
    EXPECT_GT(range(0.5f).second, 0.98f);  // 0.625 .. 1.125
    // Covers 1.125 to 1.625 s, the second time the bar turns transparent, so the blink is more
    // than one round trip.
    EXPECT_LT(range(0.5f).first, 0.02f) << "endlessly";
}

TEST_F(ProcessTest, HeightEasesToTheFractionAndTheBlinkStopsOnceAboveTheThreshold) {
    Collected(0, 10);
    // About halfway to transparent, so the white checked below has to be restored and cannot
    // simply be left over.
    StepSeconds(0.25f, kDt);
    ASSERT_TRUE(process->isShan);
    Collected(5, 10);
    int framesBlinking = 0;
    // The frame limit ends the loop if the height never rises; the blink check after it then
    // fails.
    while (clip->clipRect.height <= Process::kBlinkAtOrBelow && framesBlinking < 60) {
        StepFrames(1, kDt);
        ++framesBlinking;
    }
    EXPECT_FALSE(process->isShan);
    EXPECT_EQ(clip->color, Color::white()) << "plain white on the first frame above 0.05";
    // A height that jumped to its target would pass 0.05 at once; several frames show that it
    // eases.
    EXPECT_GT(framesBlinking, 3);
    StepSeconds(5, kDt);
    EXPECT_NEAR(clip->clipRect.height, 0.5f, 0.01f);
    EXPECT_EQ(clip->clipRect.width, 1);
}

TEST_F(ProcessTest, HeightOfExactlyPointZeroFiveStillBlinks) {
    Collected(1, 20);  // 0.05
    process->rect = Rect(0, 0, 1, 0.05f);
    StepFrames(1, kDt);  // the first frame resets the rectangle
    // With 1 of 20 collected the target is 0.05 as well, so easing leaves the height exactly on
    // the limit, where the blink must still run.
    process->rect = Rect(0, 0, 1, 0.05f);
    StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(clip->clipRect.height, 0.05f);
    EXPECT_TRUE(process->isShan);
}

}  // namespace
