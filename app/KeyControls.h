#pragma once
// The keyboard of a windowed run presses the on-screen controls as a finger would: each key
// touches the named control of the active scene at the moment it goes down. A key may name a
// panel control it presses instead while that panel is open (P closes the pause panel it opened).
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {
class KeyTouchBindings;
}

namespace app {

struct KeyControl {
    engine::KeyCode key;
    std::string_view control;            // object name of the control
    std::string_view what;               // for the key list
    std::string_view panel = {};         // an open panel's object name...
    std::string_view panelControl = {};  // ...and the path of the control pressed in it instead
};

class KeyControls {
public:
    // Every key and the control it presses.
    static const KeyControl* begin();
    static const KeyControl* end();
    static void Bind(engine::KeyTouchBindings& bindings);
};

}  // namespace app
