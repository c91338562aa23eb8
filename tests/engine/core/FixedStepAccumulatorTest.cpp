#include "engine/core/FixedStepAccumulator.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/core/TestComponents.h"
#include "tests/support/EngineFixture.h"

using engine::FixedStepAccumulator;

namespace {

constexpr double kStep = 0.02;

struct FrameCase {
    double scaledDelta;
    float timeScale;
    int steps;     // expected this frame
    double carry;  // expected afterwards
};

// Runs the frames through one accumulator, as the engine does, and checks each frame.
void Play(int maxSteps, const std::vector<FrameCase>& frames) {
    FixedStepAccumulator acc(maxSteps);
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f << " of " << frames[f].scaledDelta << " s");
        acc.BeginFrame(frames[f].scaledDelta, frames[f].timeScale);
        int steps = 0;
        while (acc.TakeStep(kStep)) ++steps;
        acc.EndFrame(kStep);
        EXPECT_EQ(steps, frames[f].steps);
        EXPECT_EQ(acc.stepsThisFrame(), frames[f].steps);
        EXPECT_NEAR(acc.carry(), frames[f].carry, 1e-9);
    }
}

TEST(FixedStepAccumulatorTest, LeftoverTimeCarriesOverToTheNextFrame) {
    Play(8, {{0.05, 1, 2, 0.01},           // two steps, 0.01 left
             {0.05, 1, 3, 0.0},            // 0.06: three steps, nothing left
             {0.015, 1, 0, 0.015},         // too short for a step
             {0.005, 1, 1, 0.0},           // the two short frames make one
             {0.02 - 1e-10, 1, 1, 0.0}});  // short of a step by rounding only: still one
}

TEST(FixedStepAccumulatorTest, AFrameRunsAtMostTheCapAndKeepsAtMostOneStep) {
    struct Case {
        int maxSteps;
        double scaledDelta;
        int steps;
        double carry;
    };
    for (auto c : {Case{8, 0.16, 8, 0.0},      // exactly the cap: nothing dropped
                   Case{8, 0.17, 8, 0.01},     // just over: the rest carries
                   Case{8, 1.0 / 3, 8, 0.02},  // 16 steps due: 8 run, one step kept, the rest dropped
                   Case{8, 2.0, 8, 0.02}, Case{3, 0.1, 3, 0.02}, Case{1, 0.03, 1, 0.01}}) {
        SCOPED_TRACE(testing::Message() << c.maxSteps << " steps at most, " << c.scaledDelta << " s");
        Play(c.maxSteps, {{c.scaledDelta, 1, c.steps, c.carry}});
    }
    // The step kept after a capped frame runs in the next one.
    Play(8, {{1.0, 1, 8, 0.02}, {0.0, 1, 1, 0.0}, {0.0, 1, 0, 0.0}});
}

TEST(FixedStepAccumulatorTest, NothingRunsOrAccumulatesAtTimeScaleZero) {
    // Even a whole step carried over from a capped frame waits while time stands still.
    Play(8, {{1.0, 1, 8, 0.02}, {0.0, 0, 0, 0.02}, {0.5, 0, 0, 0.02}, {0.0, 1, 1, 0.0}});
    Play(8, {{0.015, 1, 0, 0.015}, {0.0, 0, 0, 0.015}, {0.005, 1, 1, 0.0}});
}

// The engine runs its FixedUpdate calls through the accumulator: a long frame is capped at
// maxFixedSteps (8 by default), after the frame time itself is cut to a third of a second.
class FixedStepsInAFrameTest : public testing_support::EngineFixture {
protected:
    FixedStepsInAFrameTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    int FixedCallsIn(float frame) {
        coretest::Calls().clear();
        StepFrames(1, frame);
        int n = 0;
        for (auto& c : coretest::Calls()) n += c == "a.FixedUpdate";
        return n;
    }
};

TEST_F(FixedStepsInAFrameTest, LongFramesAreCappedAndTheCarryRunsNextFrame) {
    engine::SceneObject::Create("a")->AddComponent<coretest::Recorder>();
    StepFrames(1, 0.0f);  // Start
    EXPECT_EQ(FixedCallsIn(1.0f), 8);
    EXPECT_EQ(FixedCallsIn(0.0f), 1);  // the one step kept
    EXPECT_EQ(FixedCallsIn(0.0f), 0);
    EXPECT_EQ(FixedCallsIn(0.05f), 2);
    EXPECT_EQ(FixedCallsIn(0.03f), 2);  // 0.01 + 0.03
}

}  // namespace
