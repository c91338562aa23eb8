/*
 * Drives touches from code by feeding the input system and then running an engine frame, so a
 * press, move or release has been through a frame when the call returns. Objects become screen
 * points through a sprite camera, and the named versions look the object up first. The finger
 * number ties a press to its later moves and release.
 */
#include "engine/sprite2d/SpriteTestInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/UICollider.h"

namespace engine::spritetest {

namespace {
void Step(float dt) { Engine::Get().Frame(dt); }
}  // namespace

Vector2 ScreenPointOf(const SceneObject& object, const SpriteCamera* camera) {
    Ref<SpriteCamera> front;
    if (!camera) {
        auto cams = SpriteCamera::All();
        if (cams.empty()) {
            Log::Error("spritetest: no sprite camera");
            return {};
        }
        front = cams.front();
        camera = front.get();
    }
    // A collider's centre may be offset from its object, so aiming at the object's position could
    // miss it.
    auto collider = object.GetComponent<UICollider>();
    return camera->WorldToScreenPoint(collider ? collider->worldCenter() : object.transform().position());
}

void PressAt(Vector2 p, int finger, float dt) {
    InputSystem::Get().BeginTouch(finger, p);
    Step(dt);
}

void Press(const SceneObject& object, int finger, float dt) { PressAt(ScreenPointOf(object), finger, dt); }

bool Press(std::string_view name, int finger, float dt) {
    auto o = SceneObject::Find(name);
    if (!o) {
        Log::Error("spritetest: no active object named " + std::string(name));
        return false;
    }
    Press(*o, finger, dt);
    return true;
}

void MoveTo(Vector2 p, int finger, float dt) {
    InputSystem::Get().MoveTouch(finger, p);
    Step(dt);
}

void Release(int finger, float dt) {
    InputSystem::Get().EndTouch(finger);
    Step(dt);
}

// Press and Release step a frame each, so a tap at the default dt advances 2/60 s.
void Tap(const SceneObject& object, int finger, float dt) {
    Press(object, finger, dt);
    Release(finger, dt);
}

bool Tap(std::string_view name, int finger, float dt) {
    // A failed lookup returns before Release, so no frame is stepped.
    if (!Press(name, finger, dt)) return false;
    Release(finger, dt);
    return true;
}

}  // namespace engine::spritetest
