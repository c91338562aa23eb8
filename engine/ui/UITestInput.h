#pragma once
// Pressing canvas controls in tests without a window. Everything goes through engine/input
// (touches), so the whole path runs: input frame, canvas pass, hit testing, events.
// Functions that step frames advance the running engine by `dt` per frame.
//
//   engine::uitest::Tap("PlayButton");            // press and release on its centre
//   engine::uitest::Drag({600, 300}, {200, 300});  // a finger dragged across a scroll view
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class RectTransform;

namespace uitest {

inline constexpr float kFrame = 1.0f / 60.0f;

void StepFrames(int frames = 1, float dt = kFrame);
// The screen point at a spot of a rectangle (0..1 across it; the centre by default).
Vector2 ScreenPointOf(const RectTransform& rect, Vector2 normalized = {0.5f, 0.5f});
// The rectangle of the object, or failing that its world position.
Vector2 ScreenPointOf(const SceneObject& object);
// The object a pointer at this point would hit (topmost raycast target), empty when none.
Ref<SceneObject> TopmostAt(Vector2 screenPoint);

// Feeding only (no frames stepped).
void PointerDown(Vector2 screenPoint, int finger = 0);
void PointerMove(Vector2 screenPoint, int finger = 0);
void PointerUp(int finger = 0);

// Press, one frame, release, one frame.
void Tap(Vector2 screenPoint, int finger = 0, float dt = kFrame);
// Taps the centre of a live object by name (or path); false, with a log line, when not found.
bool Tap(std::string_view objectName, int finger = 0);
bool Tap(const SceneObject& object, int finger = 0);
// Press at `from`, `steps` moves to `to` one frame apart, release, one frame.
void Drag(Vector2 from, Vector2 to, int steps = 10, int finger = 0, float dt = kFrame);

}  // namespace uitest
}  // namespace engine
