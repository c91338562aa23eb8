/*
 * Turns device events into a state that stays fixed for a whole frame, and answers the static
 * Input queries from it. The feeding methods only append to a queue; BeginFrame clears the
 * previous frame's edges, replays the queue, lets a finger drive the mouse and then moves the
 * axes. An event that would follow a press or release of the same source within one frame waits in
 * the queue, so quick taps are not lost. Fed axis values and axis resets bypass the queue and act
 * at once. The Input functions look up the current system on each call and return neutral values
 * when there is none.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_SYSTEM(InputSystem, 0);

InputSystem& InputSystem::Get() { return RequireSystem<InputSystem>("input system"); }

// The result may be null; the Input functions use this instead of Get so that they can be called
// without a system.
InputSystem* InputSystem::Current() { return CurrentSystem<InputSystem>(); }

// The lists hold the negative keys first, then the positive ones. The button axes have no negative
// keys, and their key lists are repeated in AnyButtonKey, so change both together.
std::vector<InputSystem::AxisDef> InputSystem::DefaultAxes() {
    using K = KeyCode;
    // Keyboard axes ease in and out; button axes follow their keys at once.
    return {
        {"Horizontal", {K::LeftArrow, K::A}, {K::RightArrow, K::D}, 3, 3, true},
        {"Vertical", {K::DownArrow, K::S}, {K::UpArrow, K::W}, 3, 3, true},
        {"Fire1", {}, {K::LeftControl, K::Mouse0}, 1000, 1000, false},
        {"Fire2", {}, {K::LeftAlt, K::Mouse1}, 1000, 1000, false},
        {"Fire3", {}, {K::LeftShift, K::Mouse2}, 1000, 1000, false},
        {"Jump", {}, {K::Space}, 1000, 1000, false},
        {"Submit", {}, {K::Return}, 1000, 1000, false},
        {"Cancel", {}, {K::Escape}, 1000, 1000, false},
    };
}

// ---- feeding ---------------------------------------------------------------------------------
void InputSystem::PressKey(KeyCode key) { queue_.push_back({Kind::KeyDown, static_cast<int>(key), {}}); }
void InputSystem::ReleaseKey(KeyCode key) { queue_.push_back({Kind::KeyUp, static_cast<int>(key), {}}); }
void InputSystem::MoveMouse(Vector2 p) { queue_.push_back({Kind::MouseMove, 0, p}); }
void InputSystem::PressMouse(int button) { queue_.push_back({Kind::MouseDown, button, {}}); }
void InputSystem::ReleaseMouse(int button) { queue_.push_back({Kind::MouseUp, button, {}}); }
void InputSystem::ScrollMouse(Vector2 d) { queue_.push_back({Kind::Scroll, 0, d}); }
void InputSystem::BeginTouch(int finger, Vector2 p) { queue_.push_back({Kind::TouchBegin, finger, p}); }
void InputSystem::MoveTouch(int finger, Vector2 p) { queue_.push_back({Kind::TouchMove, finger, p}); }
// An infinite x marks an end without a position; Apply then leaves the touch where it was last
// seen.
void InputSystem::EndTouch(int finger) { queue_.push_back({Kind::TouchEnd, finger, {Mathf::Infinity, 0}}); }
void InputSystem::EndTouch(int finger, Vector2 p) { queue_.push_back({Kind::TouchEnd, finger, p}); }
void InputSystem::CancelTouch(int finger) { queue_.push_back({Kind::TouchCancel, finger, {Mathf::Infinity, 0}}); }

// Takes effect immediately and lasts until the next call for the same name, without easing back. A
// value of 0 removes the entry, leaving the keys alone to decide.
void InputSystem::SetAxis(const std::string& name, float value) {
    if (value == 0)
        fedAxes_.erase(name);
    else
        fedAxes_[name] = Mathf::Clamp(value, -1.0f, 1.0f);
}

// Lets go of everything by queueing releases rather than clearing the state, so the next
// BeginFrame still produces the usual up edges and cancelled touches. The queue is emptied first,
// otherwise pending presses would be replayed. Mouse buttons are covered too, as they live in
// keys_.
void InputSystem::ReleaseAll() {
    queue_.clear();
    typedText_.clear();
    for (size_t i = 1; i < keys_.size(); ++i)
        if (keys_[i].held) queue_.push_back({Kind::KeyUp, static_cast<int>(i), {}});
    // Touches that have already ended are skipped, since the next BeginFrame removes them anyway.
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            queue_.push_back({Kind::TouchCancel, t.fingerId, {Mathf::Infinity, 0}});
    fedAxes_.clear();
}

// ---- the frame -------------------------------------------------------------------------------
bool InputSystem::IsTransition(Kind k) {
    // Moves and scrolling are left out because several of them can be merged into one frame
    // without losing anything.
    return k == Kind::KeyDown || k == Kind::KeyUp || k == Kind::MouseDown || k == Kind::MouseUp ||
           k == Kind::TouchBegin || k == Kind::TouchEnd || k == Kind::TouchCancel;
}

// Gives the stream an event belongs to; order is kept within a stream, while different streams do
// not delay each other. Each key is its own stream, and fingers are shifted by 100000 to stay
// apart from key codes, so finger 2 becomes 100002.
int InputSystem::SourceOf(const Event& e) {
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            return e.code;
        case Kind::MouseMove:
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::Scroll:
            return -1;  // position and buttons together keep "pressed here" exact
        default:
            return 100000 + e.code;
    }
}

void InputSystem::SetKey(KeyCode k, bool pressed) {
    KeyState& s = keys_[static_cast<size_t>(k)];
    // Repeated presses of a held key stop here, so down is set only when the state really changes.
    if (s.held == pressed) return;
    s.held = pressed;
    (pressed ? s.down : s.up) = true;
}

// Returns false only when the event must wait for the next frame. Events that are ignored, such as
// a bad key code or an unknown finger, return true so that they are not kept in the queue.
bool InputSystem::Apply(const Event& e) {
    auto findTouch = [&](int finger) {
        return std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == finger; });
    };
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            // Checked before the cast because the code is used as an index into keys_.
            if (e.code <= 0 || e.code >= static_cast<int>(KeyCode::Count)) return true;
            SetKey(static_cast<KeyCode>(e.code), e.kind == Kind::KeyDown);
            return true;
        }
        case Kind::MouseMove:
            mousePresent_ = true;
            mousePosition_ = e.position;
            return true;
        case Kind::Scroll:
            // Scroll steps within a frame add up, whereas for mouse moves the last position wins.
            scrollDelta_ += e.position;
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp:
            mousePresent_ = true;
            // Relies on the three mouse buttons having consecutive key codes. Other buttons are
            // dropped, though they still mark the mouse as present.
            if (e.code >= 0 && e.code <= 2)
                SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + e.code), e.kind == Kind::MouseDown);
            return true;
        case Kind::TouchBegin: {
            auto it = findTouch(e.code);
            if (it != touches_.end()) {
                // The same finger lifted this frame begins again in the next one.
                if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return false;
                // A second begin for a finger already down is treated as a move, so a fingerId
                // appears only once in the list.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
                return true;
            }
            // Appending keeps the list ordered from oldest to newest.
            touches_.push_back({e.code, e.position, {}, TouchPhase::Began});
            return true;
        }
        case Kind::TouchMove: {
            auto it = findTouch(e.code);
            if (it == touches_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
                return true;
            // Summing the steps gives the movement over the whole frame: x going from 10 to 15 to
            // 12 adds 5 and -3, leaving 2.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // Only Stationary changes; a finger that moves in its first frame stays Began, so
            // readers still see it begin.
            if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
            return true;
        }
        case Kind::TouchEnd:
        case Kind::TouchCancel: {
            auto it = findTouch(e.code);
            if (it == touches_.end()) return true;
            if (e.position.x != Mathf::Infinity) {
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
            }
            // The touch stays listed for this frame so that readers see how it ended; the next
            // BeginFrame erases it.
            it->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
    }
    return true;
}

// Must run once per frame before anything reads input. The order matters: old edges and finished
// touches go first, then events are applied, then what depends on them is derived.
void InputSystem::BeginFrame() {
    for (auto& k : keys_) k.down = k.up = false;
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    // Taken before the replay so that the difference below covers real mouse moves as well as
    // those made by a finger.
    const Vector2 mouseBefore = mousePosition_;
    scrollDelta_ = Vector2::zero();
    inputString_ = std::move(typedText_);
    // A moved-from string has unspecified contents, so it is emptied explicitly before new text is
    // collected.
    typedText_.clear();

    // changed holds the sources that had a press or release this frame, blocked those with an
    // event already put off. For a key with down, up, down queued at once, the first frame applies
    // the down, the second the up and the third the last down.
    std::set<int> changed, blocked;
    std::deque<Event> later;
    for (const Event& e : queue_) {
        const int src = SourceOf(e);
        // Moves wait as well once their source has changed. With a mouse press followed by a move,
        // the press frame therefore still reports the position where the button went down.
        if (blocked.count(src) || changed.count(src)) {
            blocked.insert(src);
            later.push_back(e);
            continue;
        }
        if (!Apply(e)) {
            blocked.insert(src);
            later.push_back(e);
            continue;
        }
        if (IsTransition(e.kind)) changed.insert(src);
    }
    // Replaced only after the loop, which is still iterating over the old queue.
    queue_ = std::move(later);

    if (simulateMouseWithTouches) {
        for (const Touch& t : touches_) {
            // Only a finger that begins while the primary button is up is taken, and a negative
            // mouseFinger_ means none is. A second finger therefore cannot pull the pointer away
            // during a drag.
            if (mouseFinger_ < 0 && t.phase == TouchPhase::Began && !keys_[static_cast<size_t>(KeyCode::Mouse0)].held) {
                mouseFinger_ = t.fingerId;
                SetKey(KeyCode::Mouse0, true);
            }
            if (t.fingerId != mouseFinger_) continue;
            mousePosition_ = t.position;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                SetKey(KeyCode::Mouse0, false);
                mouseFinger_ = -1;
            }
        }
    }
    // Covers simulation being switched off during a hold: the block above no longer runs, so the
    // button is released here once the finger has left the list.
    if (mouseFinger_ >= 0 &&
        std::none_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == mouseFinger_; })) {
        SetKey(KeyCode::Mouse0, false);
        mouseFinger_ = -1;
    }
    mouseDelta_ = mousePosition_ - mouseBefore;
    // Comes last because the axes read the held keys, including a primary button that a finger has
    // just pressed.
    UpdateAxes(Time::unscaledDeltaTime());
}

// ---- axes ------------------------------------------------------------------------------------
void InputSystem::UpdateAxes(float dt) {
    for (AxisDef& a : axes_) {
        float target = 0;
        for (KeyCode k : a.negative)
            if (key(k).held) target -= 1;
        for (KeyCode k : a.positive)
            if (key(k).held) target += 1;
        // Two keys for the same direction sum to 2 and are cut to 1; opposite keys cancel to 0.
        target = Mathf::Clamp(target, -1.0f, 1.0f);
        // On reversal the value jumps to 0 first, so turning from 0.6 to the left responds at once
        // instead of easing down through the right side.
        if (a.snap && target != 0 && a.value != 0 && Mathf::Sign(target) != Mathf::Sign(a.value)) a.value = 0;
        const float rate = target != 0 ? a.sensitivity : a.gravity;
        // At 3 per second and a frame of 1/60 s the step is 0.05, so a full push takes 20 frames.
        // At 1000 per second the step is about 16.7, more than the whole range, so the button axes
        // arrive in one frame.
        a.value = Mathf::MoveTowards(a.value, target, rate * dt);
    }
}

InputSystem::AxisDef* InputSystem::FindAxis(std::string_view name) {
    for (AxisDef& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

float InputSystem::Axis(std::string_view name, bool raw) {
    float fed = 0;
    if (auto it = fedAxes_.find(name); it != fedAxes_.end()) fed = it->second;
    // The pointer axes are answered before the table and ignore both raw and fed values. A move of
    // 25 pixels reads as 2.5.
    if (name == "Mouse X") return mouseDelta_.x * 0.1f;
    if (name == "Mouse Y") return mouseDelta_.y * 0.1f;
    if (name == "Mouse ScrollWheel") return scrollDelta_.y * 0.1f;
    AxisDef* a = FindAxis(name);
    if (!a) {
        // A fed name needs no entry in the table; its value is returned as it is.
        if (fedAxes_.count(name)) return fed;
        // Axes are typically polled every frame, so each unknown name is remembered and logged
        // just once.
        if (std::find(unknownAxesLogged_.begin(), unknownAxesLogged_.end(), name) == unknownAxesLogged_.end()) {
            unknownAxesLogged_.emplace_back(name);
            Log::Error("Input axis " + std::string(name) + " is not set up");
        }
        return 0;
    }
    float keysValue = a->value;
    // Raw reads recompute from the held keys and skip the eased value.
    if (raw) {
        keysValue = 0;
        for (KeyCode k : a->negative)
            if (key(k).held) keysValue -= 1;
        for (KeyCode k : a->positive)
            if (key(k).held) keysValue += 1;
        keysValue = Mathf::Clamp(keysValue, -1.0f, 1.0f);
    }
    // The fed value must be strictly larger in size, so a tie goes to the keys: fed -0.8 beats
    // keys at 0.5, but fed 1 loses to keys at -1.
    return Mathf::Abs(fed) > Mathf::Abs(keysValue) ? fed : keysValue;
}

void InputSystem::ResetAxes() {
    // Keys still held pull the values away from 0 again at the next update. Fed values and raw
    // reads are not affected.
    for (AxisDef& a : axes_) a.value = 0;
}

// ---- Input -----------------------------------------------------------------------------------
namespace {
const InputSystem::KeyState& KeyOf(KeyCode k) {
    // A shared state with nothing held or pressed, so a reference can be returned even without a
    // system.
    static const InputSystem::KeyState none;
    InputSystem* s = InputSystem::Current();
    return s ? s->key(k) : none;
}
KeyCode Named(std::string_view name) {
    KeyCode k = KeyCode::None;
    // Logs on every call with an unknown name, unlike the axes.
    if (!KeyFromName(name, k)) Log::Error("Input key " + std::string(name) + " is unknown");
    return k;
}
KeyCode MouseKey(int button) {
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return KeyOf(key).held; }
bool Input::GetKeyDown(KeyCode key) { return KeyOf(key).down; }
bool Input::GetKeyUp(KeyCode key) { return KeyOf(key).up; }
bool Input::GetKey(std::string_view name) { return GetKey(Named(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(Named(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(Named(name)); }

// Scans all key codes except 0. Mouse buttons are among them, so a finger that simulates the mouse
// counts as well.
bool Input::anyKey() {
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (KeyOf(static_cast<KeyCode>(i)).held) return true;
    return false;
}
bool Input::anyKeyDown() {
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (KeyOf(static_cast<KeyCode>(i)).down) return true;
    return false;
}

bool Input::GetMouseButton(int button) { return KeyOf(MouseKey(button)).held; }
bool Input::GetMouseButtonDown(int button) { return KeyOf(MouseKey(button)).down; }
bool Input::GetMouseButtonUp(int button) { return KeyOf(MouseKey(button)).up; }
Vector3 Input::mousePosition() {
    InputSystem* s = InputSystem::Current();
    return s ? Vector3(s->mousePosition()) : Vector3::zero();
}
Vector2 Input::mouseScrollDelta() {
    InputSystem* s = InputSystem::Current();
    return s ? s->scrollDelta() : Vector2::zero();
}
bool Input::mousePresent() {
    InputSystem* s = InputSystem::Current();
    return s && s->mousePresent();
}
const std::string& Input::inputString() {
    static const std::string none;
    InputSystem* s = InputSystem::Current();
    return s ? s->inputString() : none;
}

// Includes touches that end this frame; heldTouchCount leaves them out.
int Input::touchCount() { return static_cast<int>(touches().size()); }
int Input::heldTouchCount() {
    int n = 0;
    for (const Touch& t : touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ++n;
    return n;
}
int Input::heldMouseButtonCount() { return (GetMouseButton(0) ? 1 : 0) + (GetMouseButton(1) ? 1 : 0); }
// The index is a place in the list, not a fingerId, and a finger's place shifts when an older one
// is removed. The result is a copy and stays valid after the next frame.
Touch Input::GetTouch(int index) {
    const auto& t = touches();
    if (index < 0 || index >= static_cast<int>(t.size())) throw std::out_of_range("Input::GetTouch index");
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    InputSystem* s = InputSystem::Current();
    return s ? s->touches() : none;
}
bool Input::simulateMouseWithTouches() {
    InputSystem* s = InputSystem::Current();
    return s ? s->simulateMouseWithTouches : true;
}
void Input::SetSimulateMouseWithTouches(bool on) {
    if (InputSystem* s = InputSystem::Current()) s->simulateMouseWithTouches = on;
}

float Input::GetAxis(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    return s ? s->Axis(name, false) : 0;
}
float Input::GetAxisRaw(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    return s ? s->Axis(name, true) : 0;
}

namespace {
// Buttons are the positive keys of the button axes.
template <class F>
bool AnyButtonKey(std::string_view name, F test) {
    // Built on the first call and kept. Its keys must match the button rows of DefaultAxes, or
    // GetButton and GetAxis would disagree.
    static const std::vector<std::pair<std::string_view, std::vector<KeyCode>>> buttons{
        {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}},
        {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}},
        {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}},
        {"Jump", {KeyCode::Space}},
        {"Submit", {KeyCode::Return}},
        {"Cancel", {KeyCode::Escape}},
    };
    // Each key is tested on its own. Clicking while left control is already held makes
    // GetButtonDown for Fire1 true again, and letting go of one key reports an up while the other
    // is still held.
    for (auto& [n, keys] : buttons)
        if (n == name) return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return test(KeyOf(k)); });
    Log::Error("Input button " + std::string(name) + " is not set up");
    return false;
}
}  // namespace

bool Input::GetButton(std::string_view name) {
    return AnyButtonKey(name, [](const InputSystem::KeyState& s) { return s.held; });
}
bool Input::GetButtonDown(std::string_view name) {
    return AnyButtonKey(name, [](const InputSystem::KeyState& s) { return s.down; });
}
bool Input::GetButtonUp(std::string_view name) {
    return AnyButtonKey(name, [](const InputSystem::KeyState& s) { return s.up; });
}
void Input::ResetInputAxes() {
    if (InputSystem* s = InputSystem::Current()) s->ResetAxes();
}

// Allocates a new vector on each call; the overload below lets a caller reuse one.
std::vector<PointerSample> PointerSamples(bool mouseHover) {
    std::vector<PointerSample> samples;
    PointerSamples(mouseHover, samples);
    return samples;
}

void PointerSamples(bool mouseHover, std::vector<PointerSample>& samples) {
    samples.clear();
    const std::vector<Touch>& touches = Input::touches();
    // While any touch is listed, even one just ending, the mouse is left out, so a finger that
    // simulates it is not reported twice.
    if (!touches.empty()) {
        for (const Touch& t : touches)
            samples.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began,
                               t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled});
    } else if (Input::mousePresent() && (mouseHover || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        // The release frame is included although the button is no longer held, so that a reader
        // can finish its click or drag.
        samples.push_back({0, Input::mousePosition().xy(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)});
    }
}

}  // namespace engine
