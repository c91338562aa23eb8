#pragma once
// What the player does this frame: keys, mouse, touches and named axes. Read from any
// lifecycle call; the state changes only at the start of a frame (InputSystem::BeginFrame).
// Screen positions are in pixels from the bottom-left corner, y up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();      // any key or mouse button held
    static bool anyKeyDown();  // any key or mouse button pressed this frame

    // Buttons 0 (primary), 1 (secondary), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();  // a mouse event arrived since start-up
    // Text typed since the previous frame (UTF-8), empty when nothing was typed.
    static const std::string& inputString();

    // Current touches, oldest first; ended and cancelled ones are listed in the frame they end.
    static int touchCount();
    // Fingers on the screen now: the listed touches less those that end this frame.
    static int heldTouchCount();
    // Of the primary and the secondary mouse button, how many are held (0..2).
    static int heldMouseButtonCount();
    static Touch GetTouch(int index);  // out of range: throws std::out_of_range
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }
    // When on (the default), the first finger also moves the mouse and holds its primary button.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);

    // Named axes: "Horizontal" (left/right arrows, A/D), "Vertical" (down/up arrows, S/W) smooth
    // towards the keys' target at 3 per second and snap through zero on reversal; "Fire1" (left
    // control, primary mouse button), "Fire2", "Fire3", "Jump", "Submit", "Cancel" follow their keys
    // at once; "Mouse X"/"Mouse Y" are the pointer's movement this frame times 0.1. A value fed with
    // InputSystem::SetAxis (a stick) competes with the keys: the larger magnitude wins.
    // Unknown names log an error once and read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);  // -1, 0 or 1 from keys (fed values as they are)
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Sets every smoothed axis to 0 until keys move it again.
    static void ResetInputAxes();
};

// One pointer this frame as the UI toolkits see it: every finger, else the mouse as pointer 0.
struct PointerSample {
    int id;
    Vector2 position;
    bool pressed, released;
};
// With touches, one sample per finger; otherwise the mouse, always when hover counts, else only
// while its button is held or just released.
std::vector<PointerSample> PointerSamples(bool mouseHover);
void PointerSamples(bool mouseHover, std::vector<PointerSample>& out);  // into out, emptied first

}  // namespace engine
