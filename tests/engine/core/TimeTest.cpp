#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TimeTest : public testing_support::EngineFixture {
protected:
    TimeTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

// A long frame counts at most maximumDeltaTime of its unscaled time into scaled time, and the
// time scale applies after that cut; unscaled and real time count the whole frame.
TEST_F(TimeTest, ALongFrameCountsAtMostAThirdOfASecondBeforeTheTimeScale) {
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    struct Case {
        float frame, timeScale, scaledDelta;
    };
    for (auto c : {Case{0.1f, 1, 0.1f}, Case{1.0f, 1, 1.0f / 3}, Case{1.0f, 2, 2.0f / 3}, Case{0.25f, 2, 0.5f},
                   Case{1.0f, 0.5f, 1.0f / 6}, Case{1.0f, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.frame << " s at time scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        const double scaledBefore = Time::timeAsDouble(), unscaledBefore = Time::unscaledTimeAsDouble();
        const double realBefore = Time::realtimeAsDouble();
        StepFrames(1, c.frame);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.scaledDelta);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.frame);
        EXPECT_NEAR(Time::timeAsDouble() - scaledBefore, c.scaledDelta, 1e-6);
        EXPECT_NEAR(Time::unscaledTimeAsDouble() - unscaledBefore, c.frame, 1e-6);
        EXPECT_NEAR(Time::realtimeAsDouble() - realBefore, c.frame, 1e-6);
    }
}

TEST_F(TimeTest, RealTimeAsTextIsItsShortestDecimal) {
    EXPECT_EQ(Time::realtimeAsText(), "0");
    Time::SetTimeScale(0);  // real time runs on regardless
    StepFrames(1, 0.25f);
    EXPECT_EQ(Time::realtimeAsText(), "0.25");
    StepFrames(3, 0.25f);
    EXPECT_EQ(Time::realtimeAsText(), "1");
    StepFrames(1, 0.1f);
    EXPECT_EQ(Time::realtimeAsText(), "1.1");
}

}  // namespace
