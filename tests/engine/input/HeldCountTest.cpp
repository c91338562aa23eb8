/*
 * Checks the counts of held touches and held mouse buttons, which cover what is still down and so
 * can differ from the list of touches. Each test feeds events to InputSystem, steps frames to
 * apply them, and reads the result through Input.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class HeldCountTest : public testing_support::EngineFixture {
protected:
    HeldCountTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    InputSystem& in() { return InputSystem::Get(); }
};

TEST_F(HeldCountTest, FingersEndingThisFrameAreListedButNotHeld) {
    in().BeginTouch(0, {10, 10});
    in().BeginTouch(1, {20, 20});
    StepFrames(1);
    EXPECT_EQ(Input::heldTouchCount(), 2);
    in().EndTouch(0);
    in().CancelTouch(1);
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 2);  // both are still listed in the frame they end
    EXPECT_EQ(Input::heldTouchCount(), 0);
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::heldTouchCount(), 0);
}

TEST_F(HeldCountTest, MouseCountsThePrimaryAndSecondaryButtonsOnly) {
    struct Case {
        std::vector<int> held;
        int count;
    };
    // Button 2 adds nothing to the count, so holding 0, 1 and 2 still gives 2. Each row releases
    // what it pressed, so the next one starts from zero.
    for (const Case& c : {Case{{}, 0}, Case{{0}, 1}, Case{{1}, 1}, Case{{2}, 0}, Case{{0, 1}, 2}, Case{{0, 1, 2}, 2}}) {
        SCOPED_TRACE(c.held.size());
        // The mouse takes one press or release a frame.
        for (int b : c.held) {
            in().PressMouse(b);
            StepFrames(1);
        }
        EXPECT_EQ(Input::heldMouseButtonCount(), c.count);
        for (int b : c.held) {
            in().ReleaseMouse(b);
            StepFrames(1);
        }
        EXPECT_EQ(Input::heldMouseButtonCount(), 0);
    }
}

}  // namespace
