#pragma once
// Turns SDL's events into the input system's: keys, the mouse and fingers. Screen positions are
// converted to pixels from the bottom-left corner. Like a phone emulator, the primary mouse
// button acts as a finger (id 0) while mouseAsTouch is on; the other buttons stay mouse buttons.
#include <cstdint>
#include <map>

#include "engine/core/math/Vector.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/KeyTouchBindings.h"

union SDL_Event;

namespace engine {

class SdlInput {
public:
    bool mouseAsTouch = true;
    static constexpr int kMouseFinger = 0;

    // Window size in SDL's units and the drawable size in pixels (they differ on HiDPI screens).
    void SetSizes(int windowW, int windowH, int pixelW, int pixelH);
    // Feeds one event; false when it is not an input event.
    bool Translate(const SDL_Event& event, InputSystem& input, KeyTouchBindings* keyTouches = nullptr);
    // Forgets held buttons and fingers (focus lost); the input system releases its side itself.
    void Reset();

    // SDL key code (SDL_Keycode) to ours; None for keys the game does not know.
    static KeyCode KeyFromSdl(int32_t sdlKey);

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    int FingerFor(int64_t sdlFinger, bool create);

    int windowW_ = 1280, windowH_ = 720, pixelW_ = 1280, pixelH_ = 720;
    bool mouseFingerDown_ = false;
    std::map<int64_t, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace engine
