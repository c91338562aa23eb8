/*
 * Plays touches into the input system and steps the engine so that they take effect. The pointer
 * functions only hand over a touch; Tap and Drag put frames between press, move and release, so
 * each is handled in a frame of its own. The same finger number has to be used from press to
 * release.
 */
#include "engine/ui/UITestInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

void StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(dt);
}

// The corners run bottom left, top left, top right, bottom right. Blending along both horizontal
// edges and then between them also suits rotated rectangles: (0, 0) gives c[0] and (1, 1) gives
// c[2].
Vector2 ScreenPointOf(const RectTransform& rect, Vector2 n) {
    Vector3 c[4];
    rect.GetWorldCorners(c);
    const Vector3 bottom = c[0] + (c[3] - c[0]) * n.x;
    const Vector3 top = c[1] + (c[2] - c[1]) * n.x;
    return WorldToScreenPoint(bottom + (top - bottom) * n.y);
}

Vector2 ScreenPointOf(const SceneObject& object) {
    if (auto r = object.GetComponent<RectTransform>()) return ScreenPointOf(*r);
    return WorldToScreenPoint(object.transform().position());
}

Ref<SceneObject> TopmostAt(Vector2 p) {
    // No frame is stepped here, so layout changes made since the last one must be brought in
    // before the raycast.
    Canvas::ForceUpdateCanvases();
    auto hits = EventSystem::Get().RaycastAll(p);
    return hits.empty() ? Ref<SceneObject>() : hits.front().gameObject;
}

void PointerDown(Vector2 p, int finger) { InputSystem::Get().BeginTouch(finger, p); }
void PointerMove(Vector2 p, int finger) { InputSystem::Get().MoveTouch(finger, p); }
void PointerUp(int finger) { InputSystem::Get().EndTouch(finger); }

void Tap(Vector2 p, int finger, float dt) {
    PointerDown(p, finger);
    StepFrames(1, dt);
    PointerUp(finger);
    StepFrames(1, dt);
}

bool Tap(const SceneObject& object, int finger) {
    Tap(ScreenPointOf(object), finger);
    return true;
}

bool Tap(std::string_view name, int finger) {
    auto o = SceneObject::Find(name);
    // Fails before any touch is fed or frame stepped.
    if (!o) {
        Log::Error("uitest::Tap: no active object named " + std::string(name));
        return false;
    }
    return Tap(*o, finger);
}

void Drag(Vector2 from, Vector2 to, int steps, int finger, float dt) {
    PointerDown(from, finger);
    StepFrames(1, dt);
    // Starts at 1 because the press already covered `from`. From x 600 to 200 in 10 steps, the
    // first move is to 560 and the last to 200. With 0 steps the loop and its division are
    // skipped, and the finger lifts where it was pressed.
    for (int i = 1; i <= steps; ++i) {
        PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), finger);
        StepFrames(1, dt);
    }
    PointerUp(finger);
    StepFrames(1, dt);
}

}  // namespace engine::uitest
