/*
 * Steps the button effect frame by frame and reads its scale together with its pulse fields. The
 * tests cover the swing between 1 and 1.1, the growth on a press, the limit on how far the scale
 * moves in a frame, and the standstill at time scale 0. The tests on presses and speed switch
 * IsAnimate off, so that the pulse does not mix with the scale they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/EventInterfaces.h"
#include "services/WatchAdGetRewardButtonEffect.h"
#include "tests/support/EngineFixture.h"

namespace {

class WatchAdGetRewardButtonEffectTest : public testing_support::EngineFixture {
protected:
    engine::Ref<WatchAdGetRewardButtonEffect> Make() {
        return engine::SceneObject::Create("Button")->AddComponent<WatchAdGetRewardButtonEffect>();
    }
};

TEST_F(WatchAdGetRewardButtonEffectTest, ThePulseSwingsBetweenOneAndItsAmplitudeInHalfASecondEachWay) {
    auto fx = Make();
    // Both start outside the range of the pulse, so the first sample replaces them.
    float low = 10, high = 0;
    double firstTurn = -1;
    const double start = engine::Time::unscaledTimeAsDouble();
    for (int i = 0; i < 180; ++i) {  // 3 s
        StepFrames(1);
        low = std::min(low, fx->nowValue);
        high = std::max(high, fx->nowValue);
        // The first frame with a direction of -1 marks the top of the swing, which is expected
        // half a second after the start.
        if (firstTurn < 0 && fx->nowDir == -1) firstTurn = engine::Time::unscaledTimeAsDouble() - start;
    }
    EXPECT_NEAR(high, 1.1f, 0.01f);
    EXPECT_NEAR(low, 1.0f, 0.01f);
    EXPECT_NEAR(firstTurn, 0.5, 2 * kFrame);
    const float s = fx->transform().localScale().x;
    EXPECT_NEAR(s, fx->nowValue, 0.02f) << "the scale follows the pulse";
}

TEST_F(WatchAdGetRewardButtonEffectTest, APressGrowsTheButtonOnlyWhileTheEffectIsOn) {
    struct Case {
        bool clickEffect;
        float pressedScale;
    };
    for (auto c : {Case{true, 1.1f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(c.clickEffect);
        auto fx = Make();
        fx->IsAnimate = false;
        fx->clickEffect = c.clickEffect;
        engine::PointerEventData e;
        fx->OnPointerDown(e);
        // Half a second is ample. Growing by 0.1 on all three axes is a path of about 0.17, and
        // the scale covers one unit a second.
        StepSeconds(0.5f);
        EXPECT_NEAR(fx->transform().localScale().x, c.pressedScale, 1e-4f);
        fx->OnPointerUp(e);
        // Read before any frame runs, so the release itself must clear the direction.
        EXPECT_EQ(fx->clickDir, 0);
        StepSeconds(0.5f);
        EXPECT_NEAR(fx->transform().localScale().x, 1.0f, 1e-4f);
    }
}

TEST_F(WatchAdGetRewardButtonEffectTest, TheScaleMovesAtMostTheFrameTimeAndStandsWhilePaused) {
    auto fx = Make();
    fx->IsAnimate = false;
    fx->nowValue = 2;  // far from the scale now
    StepFrames(1);
    // The limit holds for the length of the whole step, not for each axis. With a frame of 1/60 s,
    // three equal axes move by about 0.0096 each.
    EXPECT_NEAR((fx->transform().localScale() - engine::Vector3(1, 1, 1)).magnitude(), kFrame, 1e-4f);
    engine::Time::SetTimeScale(0);
    const auto before = fx->transform().localScale();
    StepFrames(10);
    EXPECT_EQ(fx->transform().localScale(), before);
}

}  // namespace
