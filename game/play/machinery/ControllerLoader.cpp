/*
 * Turns key presses and releases into the dir and isActive fields that the jib and the shovel act
 * on in their own Update.
 */
#include "game/play/machinery/ControllerLoader.h"

#include "engine/input/Input.h"

ENGINE_REGISTER(ControllerLoader) {
    t.Field("craneJib", &ControllerLoader::craneJib);
    t.Field("shovels", &ControllerLoader::shovels);
}

using engine::Input;
using engine::KeyCode;

namespace {
template <class Part>
void Drive(Part* part, KeyCode key, int dir) {
    if (!part) return;
    if (Input::GetKeyDown(key)) {
        part->dir = dir;
        part->isActive = true;
    }
    // Tested after the press, so a key pressed and released within one frame leaves the part
    // stopped.
    if (Input::GetKeyUp(key)) {
        part->dir = 0;
        part->isActive = false;
    }
}
}  // namespace

void ControllerLoader::Update() {
    Drive(craneJib.get(), KeyCode::R, -1);
    Drive(craneJib.get(), KeyCode::F, 1);
    Drive(shovels.get(), KeyCode::T, -1);
    Drive(shovels.get(), KeyCode::G, 1);
}
