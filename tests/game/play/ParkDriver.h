#pragma once
// Drives a vehicle straight ahead with the level's gas and brake controls until it rests at a
// target's centre: about 0.8 m/s per metre left, at most 4 m/s, braking once past it. Every press
// and release is one frame of the sprite kit's test input, as the level fixtures' own are.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "game/play/vehicle/Car.h"

namespace leveltest {

struct ParkDrive {
    const engine::Transform* target = nullptr;  // the way in is its forward, the centre its origin
    Car* car = nullptr;
    int finger = 0;
    float dt = 1.0f / 60.0f;
    float maxSeconds = 30;
    // At rest within this distance of the centre counts as parked; below 0 only `ended` stops it.
    float tolerance = 0.1f;
    std::function<bool()> ended;  // the level is decided (a scheduled win, a loss)
};

inline void DriveToRest(const ParkDrive& d) {
    bool gas = false, brake = false;
    auto pedal = [&](bool wantGas, bool wantBrake) {
        if (wantGas == gas && wantBrake == brake) return false;
        if (gas || brake) engine::spritetest::Release(d.finger, d.dt);
        if (wantGas) {
            EXPECT_TRUE(engine::spritetest::Press("GasButton", d.finger, d.dt));
        }
        if (wantBrake) {
            EXPECT_TRUE(engine::spritetest::Press("BrakeButton", d.finger, d.dt));
        }
        gas = wantGas;
        brake = wantBrake;
        return true;
    };
    for (float t = 0; t < d.maxSeconds; t += d.dt) {
        if (d.ended && d.ended()) break;
        const float remaining = -d.target->InverseTransformPoint(d.car->transform().position()).z;
        const float speed = engine::Vector3::Dot(d.car->Rigid()->velocity(), d.target->forward());
        if (std::fabs(remaining) < d.tolerance && std::fabs(speed) < 0.05f) break;
        const float wanted = engine::Mathf::Clamp(remaining * 0.8f, 0.0f, 4.0f);
        const bool wantBrake = remaining < 0.05f || speed > wanted + 0.3f;
        const bool wantGas = !wantBrake && speed < wanted;
        if (!pedal(wantGas, wantBrake)) engine::Engine::Get().Frame(d.dt);
    }
    pedal(false, false);
}

}  // namespace leveltest
