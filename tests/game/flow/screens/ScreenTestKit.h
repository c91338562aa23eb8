#pragma once
// The main screen set played headless from its scene files: taps on named sprite-kit buttons,
// swipes of the primary pointer, and looks at what the player would see (scales, tints, scenes).
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/store/Prefs.h"
#include "game/flow/MyGameManager.h"
#include "tests/support/EngineFixture.h"

namespace screentest {

class ScreenTest : public testing_support::EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    MyGameManager& gm() { return *MyGameManager::GetInstance(); }

    // A tap on an active object by name: press one frame, release one frame.
    void Tap(const std::string& name) { ASSERT_TRUE(engine::spritetest::Tap(name, 0, kDt)) << name; }

    // The primary pointer pressed at `from`, moved to `to` in a few frames, and lifted there.
    void Swipe(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        auto& in = engine::InputSystem::Get();
        in.BeginTouch(0, from);
        StepFrames(1, kDt);
        for (int i = 1; i <= steps; ++i) {
            in.MoveTouch(0, from + (to - from) * (static_cast<float>(i) / steps));
            StepFrames(1, kDt);
        }
        in.EndTouch(0);
        StepFrames(1, kDt);
    }

    // An object of the loaded scenes by name, active or not; empty when there is none.
    static engine::Ref<engine::SceneObject> Named(const std::string& name) {
        engine::Ref<engine::SceneObject> found;
        engine::Engine::Get().ForEachObject([&](engine::SceneObject& o) {
            if (!found && o.name == name && !o.IsDestroying()) found = engine::Ref<engine::SceneObject>(&o);
        });
        return found;
    }
    // A child of a named object by path.
    static engine::Transform* Child(const std::string& object, const std::string& path) {
        auto o = Named(object);
        return o ? o->transform().Find(path) : nullptr;
    }
    // Shown in the sprite kit's way: a non-zero scale.
    static bool Shown(const engine::Transform* t) { return t && t->localScale().x > 0.01f; }

    bool WaitForScene(const std::string& name, float seconds) {
        return StepUntil([&] { return engine::Scenes::ActiveSceneName() == name; }, seconds, kDt);
    }
    static std::string Scene() { return engine::Scenes::ActiveSceneName(); }
};

}  // namespace screentest
