#pragma once
// The player's car on the flat test ground, stepped one physics step per frame.
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/play/vehicle/Car.h"
#include "tests/support/EngineFixture.h"

namespace playtest {

class PlayTest : public testing_support::EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    // Frames of exactly one physics step each.
    void Steps(int n) { StepFrames(n, kStep); }
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

    // The flat ground scene with the reference car on it, settled on its wheels.
    engine::Ref<Car> CarOnGround(engine::Vector3 at = {0, 0.05f, 0}, bool settle = true) {
        engine::Scenes::SetBuildList({"FlatGround"});
        EXPECT_TRUE(LoadScene("FlatGround"));
        auto car = engine::Instantiate(engine::Templates::Load("PlayerCar"));
        EXPECT_TRUE(car);
        if (!car) return {};
        car->transform().SetPosition(at);
        if (settle) Seconds(1);
        return car->GetComponent<Car>();
    }

    static float ForwardSpeed(Car& car) {
        return engine::Vector3::Dot(car.Rigid()->velocity(), car.transform().forward());
    }
};

}  // namespace playtest
