// The window's input mapping, fed with made-up SDL events (no window needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Feeds hand-made SDL events to the translator, then steps a frame so that Input shows their
// effect. The helpers zero an event and fill in just the fields the tests need.
class WindowInputTest : public testing_support::EngineFixture {
protected:
    WindowInputTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        // The first pair is the window's size in points, the second in pixels. Mouse events arrive
        // in points, while the positions checked are in pixels.
        sdl.SetSizes(640, 360, 1280, 720);  // a HiDPI window: two pixels a point
    }
    // The key bindings go along with each event, so one key press can act both as a key and as a
    // touch on a bound control.
    void Feed(const SDL_Event& e) { sdl.Translate(e, InputSystem::Get(), &keys); }
    static SDL_Event Key(bool down, SDL_Keycode k, int repeat = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = static_cast<Uint8>(repeat);
        return e;
    }
    static SDL_Event Button(bool down, int button, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(button);
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the
    // top, unlike the mouse helpers' whole points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SdlInput sdl;
    KeyTouchBindings keys;
};

TEST_F(WindowInputTest, KeysMapToTheGameKeysAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    for (const Case& c :
         {Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_5, KeyCode::Alpha5},
          Case{SDLK_F12, KeyCode::F12}, Case{SDLK_LEFT, KeyCode::LeftArrow}, Case{SDLK_ESCAPE, KeyCode::Escape},
          Case{SDLK_AC_BACK, KeyCode::Escape}, Case{SDLK_KP_ENTER, KeyCode::Return},
          Case{SDLK_LCTRL, KeyCode::LeftControl}, Case{SDLK_CAPSLOCK, KeyCode::None}})
        EXPECT_EQ(SdlInput::KeyFromSdl(c.sdl), c.key) << c.sdl;
    Feed(Key(true, SDLK_UP));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    // A repeat keeps the key held but must not count as a new press, or holding a key would fire
    // its action again and again.
    Feed(Key(true, SDLK_UP, 1));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
    Feed(Key(false, SDLK_UP));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
}

TEST_F(WindowInputTest, ThePrimaryButtonTouchesAndPositionsCountFromTheBottomInPixels) {
    Feed(Motion(100, 60));
    StepFrames(1);
    // 60 points from the top of 360 leaves 300 from the bottom, or 600 pixels. Moving without a
    // button places the pointer but makes no touch.
    EXPECT_EQ(Input::mousePosition(), Vector3(200, 600, 0));
    EXPECT_EQ(Input::touchCount(), 0);
    Feed(Button(true, SDL_BUTTON_LEFT, 100, 60));
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 600));
    EXPECT_TRUE(Input::GetMouseButton(0));  // the input system's mouse follows the first finger
    Feed(Motion(110, 60));
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(220, 600));
    Feed(Button(false, SDL_BUTTON_LEFT, 110, 60));
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The right button stays a mouse button.
    Feed(Button(true, SDL_BUTTON_RIGHT, 5, 5));
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Without touch emulation the primary button is a mouse button too.
    sdl.mouseAsTouch = false;
    Feed(Button(true, SDL_BUTTON_LEFT, 5, 5));
    StepFrames(1);
    // The same press as before, now with no touch behind it, so it has to arrive as button 0
    // directly.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInputTest, FingersGetSmallIdsAndMoveAndLift) {
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    Feed(Finger(SDL_FINGERDOWN, 9002, 0.1f, 0.9f));
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // SDL's large finger ids become small ones starting at 1; the mouse's touch used 0 in the test
    // above.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // Half of 1280 is 640, and a quarter down from the top is 0.75 * 720 = 540 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 540));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    StepFrames(1);
    // The first frame reports the lift and the second lets the ended touch go before a new finger
    // asks for an id.
    StepFrames(1);
    Feed(Finger(SDL_FINGERDOWN, 9003, 0.2f, 0.2f));  // takes the freed id 1
    Feed(Finger(SDL_FINGERMOTION, 9002, 0.2f, 0.9f));
    StepFrames(1);
    bool sawNew = false;
    // Looks the touch up by id, since the order in the list after a lift and a new press is not
    // what is being tested.
    for (const Touch& t : Input::touches())
        if (t.fingerId == 1) sawNew = t.phase == TouchPhase::Began;
    EXPECT_TRUE(sawNew);
}

TEST_F(WindowInputTest, BoundKeysHoldTouchesOnControlsAtTheSameTime) {
    bool brakeThere = true;
    keys.Bind(KeyCode::UpArrow, Vector2(1100, 100));  // gas pedal
    // A binding can also be a function that writes the control's position and returns whether
    // there is one to press.
    keys.Bind(KeyCode::LeftArrow, [](Vector2& p) {
        p = {100, 100};
        return true;
    });
    // Captures by reference, so that the test can take the control away after binding. This works
    // only because brakeThere outlives the presses.
    keys.Bind(KeyCode::Space, [&](Vector2& p) {
        p = {600, 100};
        return brakeThere;
    });
    Feed(Key(true, SDLK_UP));
    Feed(Key(true, SDLK_LEFT));
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1100, 100));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(100, 100));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));  // still a key as well
    EXPECT_EQ(keys.heldCount(), 2);
    Feed(Key(false, SDLK_UP));
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Letting go of one key ends its own touch only; the other is still held and has not moved.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    // A locator that finds nothing presses nothing.
    brakeThere = false;
    Feed(Key(true, SDLK_SPACE));
    StepFrames(1);
    // Only the left arrow's touch remains: the up arrow was released and the locator for space
    // returned false.
    EXPECT_EQ(keys.heldCount(), 1);
    // Focus lost: the held key touch goes.
    keys.ReleaseAll(InputSystem::Get());
    StepFrames(1);
    EXPECT_EQ(keys.heldCount(), 0);
    bool anyHeld = false;
    // Ended or cancelled touches may still be listed for a frame, so the phases are checked and
    // not the count.
    for (const Touch& t : Input::touches()) anyHeld |= t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    EXPECT_FALSE(anyHeld);
    keys.Unbind(KeyCode::LeftArrow);
    EXPECT_FALSE(keys.IsBound(KeyCode::LeftArrow));
    EXPECT_TRUE(keys.IsBound(KeyCode::UpArrow));
}

}  // namespace
