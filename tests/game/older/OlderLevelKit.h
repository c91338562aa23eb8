#pragma once
// The older set's level scene played headless: "LoadLevelScene" laid out from a level layout,
// its driver, vehicle, parking stage and menus found, the controls pressed through the sprite
// kit's test input, and the vehicle driven or placed for a parking.
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/store/Prefs.h"
#include "game/flow/GameData.h"
#include "game/older/GameMain.h"
#include "game/older/GameOverMenu.h"
#include "game/older/GameWinMenu.h"
#include "game/older/StopMenu.h"
#include "game/play/parking/StopStage.h"
#include "game/play/vehicle/Car.h"
#include "tests/game/older/OlderTestKit.h"
#include "tests/game/play/ParkDriver.h"

namespace oldertest {

enum Finger { kPedal = 0, kOther = 1, kTapFinger = 2 };

class OlderLevelTest : public OlderScreenTest {
protected:
    // The level scene for a level, stepped until the driver's first frame has run.
    bool PlayLevel(int level) {
        GameData::currentLevel = level;
        if (!LoadScene("LoadLevelScene")) return false;
        StepFrames(2, kDt);
        return Find();
    }
    // The level's pieces after a (re)load.
    bool Find() {
        driver = engine::FindObjectOfType<GameMain>();
        stage = engine::FindObjectOfType<StopStage>();
        over = engine::FindObjectOfType<GameOverMenu>();
        car = driver ? driver->carTarget : engine::Ref<Car>();
        return driver && stage && over && car;
    }
    engine::Ref<StopMenu> Pause() const { return driver ? driver->stopMenu : engine::Ref<StopMenu>(); }
    static engine::Ref<GameWinMenu> WinMenu() { return engine::FindObjectOfType<GameWinMenu>(); }

    void Hold(const std::string& control, Finger f) { ASSERT_TRUE(engine::spritetest::Press(control, f, kDt)) << control; }
    void Lift(Finger f) { engine::spritetest::Release(f, kDt); }
    void TapControl(const std::string& control) {
        ASSERT_TRUE(engine::spritetest::Tap(control, kTapFinger, kDt)) << control;
    }

    // The car at rest at a point of the stage's frame, turned by yaw degrees from it.
    void PlaceCar(float x, float z, float yaw = 0) {
        engine::Transform& s = stage->transform();
        engine::Vector3 p = s.TransformPoint({x, 0, z});
        p.y = 0.05f;
        car->transform().SetPositionAndRotation(p, s.rotation() * engine::Quaternion::Euler(0, yaw, 0));
        car->Rigid()->SetVelocity(engine::Vector3::zero());
        car->Rigid()->SetAngularVelocity(engine::Vector3::zero());
    }
    engine::Vector3 CarInStageFrame() const {
        return stage->transform().InverseTransformPoint(car->transform().position());
    }
    float ForwardSpeed() const {
        return engine::Vector3::Dot(car->Rigid()->velocity(), stage->transform().forward());
    }

    // Drives ahead with the gas and brake controls until the car rests at the stage's centre, or
    // the level is won or lost.
    void ParkAhead(float maxSeconds = 40) {
        leveltest::DriveToRest({&stage->transform(), car.get(), kPedal, kDt, maxSeconds, 0.15f,
                                [] { return GameData::isWin || GameData::isGameOver; }});
    }

    // Live objects of a name.
    static int Count(const std::string& name) {
        int n = 0;
        engine::Engine::Get().ForEachObject([&](engine::SceneObject& o) {
            if (o.name == name && !o.IsDestroying()) ++n;
        });
        return n;
    }
    static int Played(const std::string& cue) { return engine::Audio::CountPlayed(cue); }

    engine::Ref<GameMain> driver;
    engine::Ref<StopStage> stage;
    engine::Ref<GameOverMenu> over;
    engine::Ref<Car> car;
};

}  // namespace oldertest
