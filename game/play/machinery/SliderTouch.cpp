/*
 * Tracks pointer movement and the time since release, ending each frame by storing the position
 * for the next.
 */
#include "game/play/machinery/SliderTouch.h"

#include "engine/input/Input.h"

ENGINE_REGISTER(SliderTouch) {}

void SliderTouch::LateUpdate() {
    const engine::Vector3 now = engine::Input::mousePosition();
    if (engine::Input::GetMouseButton(0)) {
        // The press frame is skipped because last_ still holds the position from before the press.
        if (!engine::Input::GetMouseButtonDown(0)) moved_ = now - last_;
        sinceRelease_ = 0;
    } else if (sinceRelease_ < kReleaseSeconds) {
        sinceRelease_ += engine::Time::deltaTime();
    }
    last_ = now;
}
