/*
 * Checks how fed keys, touches, mouse events and axis values turn into the state that Input
 * reports frame by frame. The tests queue events on the shared InputSystem, call StepFrames to
 * apply them, and then read Input, so a check made before the step would see the earlier frame.
 * Events that would hide one another, such as a press and release of one key, are spread over
 * successive frames, while events from different sources can land in the same one.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineFixture {
protected:
    InputTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    InputSystem& in() { return InputSystem::Get(); }
};

// Records what its Update sees, to prove input is ready before the per-frame calls.
class BackKeyWatcher : public Component {
    ENGINE_COMPONENT(BackKeyWatcher, Component)
public:
    int releases = 0;
    int heldFrames = 0;

protected:
    void Update() override {
        // The release is read through kBackKey and the hold through Escape, so the test using this
        // component also proves that both names reach the same key.
        if (Input::GetKeyUp(kBackKey)) ++releases;
        if (Input::GetKey(KeyCode::Escape)) ++heldFrames;
    }
};
ENGINE_REGISTER(BackKeyWatcher) {}

TEST_F(InputTest, PressAndReleaseFedTogetherSpanTwoFrames) {
    in().PressKey(KeyCode::Space);
    in().ReleaseKey(KeyCode::Space);
    // Only the press is applied here. The release stays queued until the next step, otherwise a
    // quick tap would never be seen as down.
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in().HasPendingEvents());
}

TEST_F(InputTest, BackKeyReleaseReachesUpdateOnce) {
    auto watcher = SceneObject::Create("w")->AddComponent<BackKeyWatcher>();
    // Gives the component a frame before the press, so that its Update is already running when the
    // key goes down.
    StepFrames(1);
    in().PressKey(kBackKey);
    StepFrames(3);
    in().ReleaseKey(kBackKey);
    StepFrames(3);
    EXPECT_EQ(watcher->releases, 1);
    // The three frames stepped after the press count as held. The frame that applies the release
    // does not, because GetKey is already false when GetKeyUp is true.
    EXPECT_EQ(watcher->heldFrames, 3);
}

TEST_F(InputTest, KeysOtherThanThePressedOneStayUntouched) {
    in().PressKey(KeyCode::A);
    in().PressKey(KeyCode::LeftArrow);  // another source: applied in the same frame
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    StepFrames(1);
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, KeyNamesResolveBothWays) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    for (auto c : {Case{"space", KeyCode::Space}, Case{"escape", KeyCode::Escape}, Case{"a", KeyCode::A},
                   Case{"1", KeyCode::Alpha1}, Case{"left ctrl", KeyCode::LeftControl}, Case{"up", KeyCode::UpArrow},
                   Case{"f10", KeyCode::F10}, Case{"mouse 0", KeyCode::Mouse0}, Case{"break", KeyCode::Break}}) {
        SCOPED_TRACE(c.name);
        KeyCode k = KeyCode::None;
        // An assert stops the test here on an unknown name, as the checks below would only compare
        // a key that was not looked up.
        ASSERT_TRUE(KeyFromName(c.name, k));
        EXPECT_EQ(k, c.key);
        EXPECT_STREQ(KeyName(c.key), c.name);
    }
    KeyCode k = KeyCode::None;
    EXPECT_FALSE(KeyFromName("no such key", k));
    in().PressKey(KeyCode::Space);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    // An unknown name reads as not pressed and leaves a message in the log; it does not throw.
    EXPECT_FALSE(Input::GetKey("bogus"));
    EXPECT_TRUE(log.Contains("Input key bogus is unknown"));
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
    in().BeginTouch(7, {100, 200});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in().MoveTouch(7, {110, 200});
    in().MoveTouch(7, {130, 190});  // moves of one frame merge
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 190));
    // The delta runs from the position of the previous frame to the last move: (130, 190) less
    // (100, 200) is (30, -10). The point (110, 200) in between leaves no trace.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    in().EndTouch(7);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // EndTouch was given no position, so the finger ends where it last was.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 190));
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // The ended touch was listed for one frame only, so index 0 is now out of range.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TwoFingersAreListedOldestFirstAndEndIndependently) {
    in().BeginTouch(3, {10, 10});
    StepFrames(1);
    in().BeginTouch(1, {50, 50});
    // Finger 3 is canceled in the same frame as finger 1 begins. It keeps index 0 for that frame,
    // and finger 1 moves down to index 0 in the next.
    in().CancelTouch(3);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, TapWithinOneFeedStillShowsBeganThenEnded) {
    in().BeginTouch(0, {5, 5});
    in().EndTouch(0, {8, 5});
    in().BeginTouch(0, {9, 9});  // a second tap by the same finger waits its turn
    std::vector<TouchPhase> phases;
    // One event of the finger is applied per frame: began, ended, began again. The fourth frame
    // has no event left, so the finger is stationary.
    for (int i = 0; i < 4; ++i) {
        StepFrames(1);
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                               TouchPhase::Stationary}));
}

TEST_F(InputTest, FirstFingerDrivesTheMouseUnlessSwitchedOff) {
    in().BeginTouch(2, {40, 60});
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 60, 0));
    in().BeginTouch(5, {300, 300});  // a second finger does not move the mouse
    in().MoveTouch(2, {45, 60});
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(45, 60, 0));
    // Lifting finger 2 releases the button although finger 5 is still down, so the mouse does not
    // pass on to the remaining finger.
    in().EndTouch(2);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::SetSimulateMouseWithTouches(false);
    in().BeginTouch(9, {1, 1});
    StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MousePressHappensWhereThePointerWasWhenPressed) {
    in().MoveMouse({10, 20});
    in().PressMouse(0);
    in().MoveMouse({90, 20});  // after the press: next frame
    in().PressMouse(1);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    StepFrames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(90, 20, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The pointer moved from x 10 to x 90 in this frame, and 80 pixels read as 8, a tenth per
    // pixel.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 8.0f);
    EXPECT_TRUE(Input::mousePresent());
}

TEST_F(InputTest, HorizontalAxisEasesInSnapsOnReversalAndEasesOut) {
    in().PressKey(KeyCode::RightArrow);
    StepFrames(6, 0.05f);  // 0.3 s at 3 per second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-4);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Four more frames would carry the value to 1.5 at the same rate, so this also shows that it
    // stops at 1.
    StepFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    in().ReleaseKey(KeyCode::RightArrow);
    in().PressKey(KeyCode::A);
    StepFrames(1, 0.05f);  // reversal snaps through zero first
    // Without the snap the value would still be positive, at 0.85 after one frame. Starting again
    // from zero, 0.05 s at 3 per second gives -0.15.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-4);
    in().ReleaseKey(KeyCode::A);
    StepFrames(1, 0.05f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputTest, AxesIgnoreTheTimeScale) {
    Time::SetTimeScale(0);
    in().PressKey(KeyCode::W);
    // Two frames of 0.1 s at 3 per second give 0.6. With scaled time the axis would stay at zero.
    StepFrames(2, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-4);
}

TEST_F(InputTest, FedStickValueCompetesWithTheKeys) {
    in().SetAxis("Vertical", -0.4f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.4f);
    in().PressKey(KeyCode::UpArrow);
    // The key wins over the stick value of -0.4 that was fed before. Ten frames allow 1.5 of
    // travel, more than the 1.4 from -0.4 to 1.
    StepFrames(10, 0.05f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // Both sources are let go before the wait, so that neither keeps the axis away from zero.
    in().SetAxis("Vertical", 0);
    in().ReleaseKey(KeyCode::UpArrow);
    StepFrames(20, 0.05f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, ButtonAxesFollowTheirKeysAtOnce) {
    in().PressMouse(0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Fire1"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    in().ReleaseMouse(0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Fire1"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Nope"), 0.0f);
    // Asking a second time is deliberate: the value is zero again, but the log must still hold a
    // single message.
    EXPECT_FLOAT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(log.Count("Input axis Nope is not set up"), 1);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    in().PressKey(KeyCode::D);
    in().BeginTouch(0, {1, 1});
    StepFrames(1);
    in().ReleaseAll();
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The finger was also holding mouse button 0 through touch simulation, so canceling it shows
    // up as a button release too.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
