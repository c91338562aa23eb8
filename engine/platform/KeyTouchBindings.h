#pragma once
// Keys that press on-screen controls as a finger would, like a phone emulator: while a bound key
// is held, a touch rests where its locator says (asked at the press), so several controls can be
// held at once (gas and steering). The key itself still reaches the game as a key.
#include <functional>
#include <vector>

#include "engine/core/math/Vector.h"
#include "engine/input/InputSystem.h"

namespace engine {

class KeyTouchBindings {
public:
    // Finds the screen point (pixels, bottom-left origin) to touch; false: nothing to press now.
    using Locator = std::function<bool(Vector2& screenPoint)>;
    static constexpr int kFirstFinger = 100;  // finger ids of key touches: kFirstFinger + binding

    // Binding a key again replaces its locator.
    void Bind(KeyCode key, Locator where);
    void Bind(KeyCode key, Vector2 screenPoint);
    void Unbind(KeyCode key);
    void Clear();
    bool IsBound(KeyCode key) const;

    // The window calls these; true when the key is bound.
    bool KeyDown(KeyCode key, InputSystem& input);
    bool KeyUp(KeyCode key, InputSystem& input);
    // Lifts every key touch (focus lost).
    void ReleaseAll(InputSystem& input);
    // Fingers currently held by keys.
    int heldCount() const;

private:
    struct Binding {
        KeyCode key;
        Locator where;
        bool held = false;
    };
    std::vector<Binding> bindings_;
};

}  // namespace engine
