#pragma once
// Turns fed input events (from the window of a run, or from tests) into each frame's state.
//
// Events queue up between frames and are applied in order at the start of the next frame. Each
// source (a key, the mouse, a finger) takes any number of moves and at most one press or release
// per frame; a later event of that source waits for the following frame, so a press and its
// release fed together still show as a press in one frame and a release in the next.
//
//   auto& in = engine::InputSystem::Get();
//   in.BeginTouch(0, {100, 200}); StepFrames(1);   // phase Began
//   in.EndTouch(0);               StepFrames(1);   // phase Ended
#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

class InputSystem : public System {
public:
    // The system of the running engine; throws when no engine runs.
    static InputSystem& Get();
    static InputSystem* Current();  // nullptr without an engine

    // ---- feeding ----
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void MoveMouse(Vector2 screenPosition);
    void PressMouse(int button);
    void ReleaseMouse(int button);
    void ScrollMouse(Vector2 delta);
    void BeginTouch(int fingerId, Vector2 screenPosition);
    void MoveTouch(int fingerId, Vector2 screenPosition);
    void EndTouch(int fingerId);                          // where it is
    void EndTouch(int fingerId, Vector2 screenPosition);  // moved there, then lifted
    void CancelTouch(int fingerId);
    // Text the keyboard typed (UTF-8); it reads as Input::inputString in the next frame.
    void TypeText(const std::string& utf8) { typedText_ += utf8; }
    // A stick's value for an axis, held until changed; 0 clears it.
    void SetAxis(const std::string& name, float value);
    // Drops queued events and releases everything held (focus lost).
    void ReleaseAll();
    bool HasPendingEvents() const { return !queue_.empty(); }

    // ---- state (Input reads these) ----
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    const KeyState& key(KeyCode k) const { return keys_[static_cast<size_t>(k)]; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 scrollDelta() const { return scrollDelta_; }
    bool mousePresent() const { return mousePresent_; }
    const std::vector<Touch>& touches() const { return touches_; }
    const std::string& inputString() const { return inputString_; }
    bool simulateMouseWithTouches = true;

    float Axis(std::string_view name, bool raw);
    void ResetAxes();

    void BeginFrame() override;

private:
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel
    };
    struct Event {
        Kind kind;
        int code = 0;  // key, button or finger
        Vector2 position;
    };
    struct AxisDef {
        std::string name;
        std::vector<KeyCode> negative, positive;
        float gravity, sensitivity;
        bool snap;
        float value = 0;  // smoothed key value
    };
    static bool IsTransition(Kind k);
    static int SourceOf(const Event& e);
    bool Apply(const Event& e);  // false when the event must wait for the next frame
    void SetKey(KeyCode k, bool pressed);
    void UpdateAxes(float dt);
    AxisDef* FindAxis(std::string_view name);

    std::deque<Event> queue_;
    std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_{};
    Vector2 mousePosition_, mouseDelta_, scrollDelta_;
    bool mousePresent_ = false;
    std::vector<Touch> touches_;
    int mouseFinger_ = -1;  // the finger that holds the simulated primary button
    std::vector<AxisDef> axes_ = DefaultAxes();
    std::map<std::string, float, std::less<>> fedAxes_;
    std::vector<std::string> unknownAxesLogged_;
    std::string typedText_, inputString_;
    static std::vector<AxisDef> DefaultAxes();
};

}  // namespace engine
