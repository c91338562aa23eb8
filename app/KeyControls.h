#pragma once
// The keyboard of a windowed run presses the on-screen controls as a finger would: each key
// touches the named control of the active scene at the moment it goes down.
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {
class KeyTouchBindings;
}

namespace app {

struct KeyControl {
    engine::KeyCode key;
    std::string_view control;  // object name of the control
    std::string_view what;     // for the key list
};

class KeyControls {
public:
    // Every key and the control it presses.
    static const KeyControl* begin();
    static const KeyControl* end();
    static void Bind(engine::KeyTouchBindings& bindings);
};

}  // namespace app
