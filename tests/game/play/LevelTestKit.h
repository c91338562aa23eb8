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
#include "game/play/vehicle/Car.h"
#include "game/play/parking/TrueParkingSpace.h"
#include "game/play/level/UI_Game.h"
#include "tests/game/play/ParkDriver.h"
#include "tests/support/EngineFixture.h"

namespace leveltest {

// Fingers of the test: one per control held at the same time.
enum Finger { kPedal = 0, kSteer = 1, kTap = 2 };

class LevelTest : public testing_support::EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Loads "City" for a level and steps until the level's first frame has run; the in-level
    // screen and the car are found.
    bool LoadCity(int level) {
        auto gm = MyGameManager::GetInstance();
        gm->ResetGameData();
        gm->curLevel = level;
        if (!LoadScene("City")) return false;
        StepFrames(2, kDt);
        screen = UI_Game::instance;
        car = screen ? screen->carTarget : engine::Ref<Car>();
        return screen && car;
    }
    // A parking level: its slot is found too.
    bool PlayLevel(int level) {
        if (!LoadCity(level)) return false;
        slot = engine::FindObjectOfType<TrueParkingSpace>();
        return bool(slot);
    }

    MyGameManager& gm() { return *MyGameManager::GetInstance(); }

    // Finger down on a control (held until Release), and the finger lifted.
    void Hold(const std::string& control, Finger f) {
        ASSERT_TRUE(engine::spritetest::Press(control, f, kDt)) << control;
    }
    void Lift(Finger f) { engine::spritetest::Release(f, kDt); }
    void Tap(const std::string& control) { ASSERT_TRUE(engine::spritetest::Tap(control, kTap, kDt)) << control; }

    // Position of the car along and across the slot, in the slot's frame.
    engine::Vector3 CarInSlotFrame() const {
        return slot->transform().InverseTransformPoint(car->transform().position());
    }
    // Puts the car at rest at a point of the slot's frame, turned by yaw degrees from the slot.
    void PlaceCar(float x, float z, float yaw = 0) {
        engine::Transform& s = slot->transform();
        engine::Vector3 p = s.TransformPoint({x, 0, z});
        p.y = 0.05f;
        car->transform().SetPositionAndRotation(p, s.rotation() * engine::Quaternion::Euler(0, yaw, 0));
        car->Rigid()->SetVelocity(engine::Vector3::zero());
        car->Rigid()->SetAngularVelocity(engine::Vector3::zero());
    }
    float ForwardSpeed() const { return engine::Vector3::Dot(car->Rigid()->velocity(), slot->transform().forward()); }

    // Drives ahead with the gas and brake buttons until the car rests at the slot's centre, or
    // the slot has scheduled its win, or the level is lost.
    void ParkAhead(float maxSeconds = 30) {
        DriveToRest({&slot->transform(), car.get(), kPedal, kDt, maxSeconds, 0.1f,
                     [&] { return slot->isShowWin || gm().isLose; }});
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
