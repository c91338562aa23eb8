#pragma once
// A level of the main screen set played headless: "City" loaded for a level number with the game
// state reset as the loading screen leaves it, and the on-screen controls pressed through the
// sprite kit's test input (each press or release is one frame).
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/store/Prefs.h"
#include "game/flow/MyGameManager.h"
#include "game/play/Car.h"
#include "game/play/TrueParkingSpace.h"
#include "game/play/UI_Game.h"
#include "tests/support/EngineFixture.h"

namespace leveltest {

// Fingers of the test: one per control held at the same time.
enum Finger { kPedal = 0, kSteer = 1, kTap = 2 };

class LevelTest : public testing_support::EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Loads "City" for a level and steps until the level's first frame has run.
    bool PlayLevel(int level) {
        auto gm = MyGameManager::GetInstance();
        gm->ResetGameData();
        gm->curLevel = level;
        if (!LoadScene("City")) return false;
        StepFrames(2, kDt);
        screen = UI_Game::instance;
        car = screen ? screen->carTarget : engine::Ref<Car>();
        slot = engine::FindObjectOfType<TrueParkingSpace>();
        return screen && car && slot;
    }

    MyGameManager& gm() { return *MyGameManager::GetInstance(); }

    // Finger down on a control (held until Release), and the finger lifted.
    void Hold(const std::string& control, Finger f) { ASSERT_TRUE(engine::spritetest::Press(control, f, kDt)) << control; }
    void Lift(Finger f) { engine::spritetest::Release(f, kDt); }
    void Tap(const std::string& control) { ASSERT_TRUE(engine::spritetest::Tap(control, kTap, kDt)) << control; }

    // Position of the car along and across the slot, in the slot's frame.
    engine::Vector3 CarInSlotFrame() const {
        return slot->transform().InverseTransformPoint(car->transform().position());
    }
    float ForwardSpeed() const {
        return engine::Vector3::Dot(car->Rigid()->velocity(), slot->transform().forward());
    }

    // Counts live objects of a name (clones of panels, popups).
    static int Count(const std::string& name) {
        int n = 0;
        engine::Engine::Get().ForEachObject([&](engine::SceneObject& o) {
            if (o.name == name && !o.IsDestroying() && o.activeInHierarchy()) ++n;
        });
        return n;
    }

    engine::Ref<UI_Game> screen;
    engine::Ref<Car> car;
    engine::Ref<TrueParkingSpace> slot;
};

}  // namespace leveltest
