// The reference car driven on flat ground, headless on the virtual clock.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/play/vehicle/SimpleVelocityLimiter.h"
#include "tests/game/play/PlayTestKit.h"

using namespace engine;

namespace {

// Puts the car on flat ground, feeds it gas, brake and steering through its input setters,
// advances the virtual clock and reads pose, speed and wheels afterwards. An input stays in force
// until it is set again, so one call can cover seconds of driving. Tests that need a second run
// call Restart and then ask CarOnGround for a new car, since the old one belonged to the engine
// before the restart.
class CarDriveTest : public playtest::PlayTest {};

TEST_F(CarDriveTest, SettlesOnItsWheels) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->gameObject().name, "MainCar");
    for (auto* w : {&car->wfl, &car->wfr, &car->wbl, &car->wbr}) {
        EXPECT_TRUE((*w)->isGrounded());
        EXPECT_EQ((*w)->gameObject().tag, "Wheel");
    }
    EXPECT_NEAR(car->transform().position().y, 0, 0.02f);
    EXPECT_LT(car->Rigid()->velocity().magnitude(), 0.01f);
}

TEST_F(CarDriveTest, FullGasAcceleratesForwards) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    car->SetMotoInput(1);
    Seconds(2);
    // Two front wheels at 10 N·m on 0.35 m wheels push a 20 kg car at about 2.9 m/s^2.
    EXPECT_GT(ForwardSpeed(*car), 4);
    // At 2.9 m/s^2 two seconds give about 5.8 m/s and 5.8 m, so the bounds of 4 and 3 leave room
    // for losses.
    EXPECT_GT(car->transform().position().z, 3);
    EXPECT_NEAR(car->transform().position().x, 0, 0.05f);
    EXPECT_GT(car->wbl->rpm(), 0);
    // Reverse gear drives backwards.
    car->SetMotoInput(-1);
    // The car first has to lose its forward speed, about two seconds at the same push, and only
    // the rest of the six is spent gaining speed backwards.
    Seconds(6);
    EXPECT_LT(ForwardSpeed(*car), -2);
}

TEST_F(CarDriveTest, BrakeFromSpeedComesToRest) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    car->SetMotoInput(1);
    Seconds(3);
    ASSERT_GT(ForwardSpeed(*car), 5);
    car->SetMotoInput(0);
    car->SetBreakInput(true);
    // Negative means not stopped yet. If 150 steps pass without a stop it stays -1 and fails the
    // check for at least 0 below.
    float stoppedAt = -1;
    for (int i = 0; i < 150 && stoppedAt < 0; ++i) {
        Steps(1);
        if (car->Rigid()->velocity().magnitude() < 0.01f) stoppedAt = i * kStep;
    }
    EXPECT_GE(stoppedAt, 0);
    EXPECT_LT(stoppedAt, 1.5f);
    // One slow step could be a passing moment, so the car must also hold its place for two more
    // seconds.
    Vector3 where = car->transform().position();
    Seconds(2);
    EXPECT_LT(Vector3::Distance(car->transform().position(), where), 0.01f);
}

TEST_F(CarDriveTest, CoastingComesToRest) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    car->SetMotoInput(1);
    Seconds(3);
    car->SetMotoInput(0);  // the coasting brake of 5 N·m per wheel takes over
    Seconds(5);
    EXPECT_LT(car->Rigid()->velocity().magnitude(), 0.01f);
}

TEST_F(CarDriveTest, PositiveSteerTurnsRight) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        auto car = CarOnGround();
        ASSERT_TRUE(car);
        car->SetSteerInput(steer);
        car->SetMotoInput(1);
        Seconds(3);
        Vector3 heading = car->transform().forward();
        // Multiplying by steer lets one bound serve both sides: for steer -1 a heading x of -0.5
        // becomes 0.5.
        EXPECT_GT(heading.x * steer, 0.3f);
        EXPECT_GT(car->transform().position().x * steer, 1);
        Restart();
    }
}

TEST_F(CarDriveTest, AtRestNothingCreeps) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    Vector3 where = car->transform().position();
    Quaternion heading = car->transform().rotation();
    Seconds(5);
    EXPECT_LT(Vector3::Distance(car->transform().position(), where), 0.002f);
    EXPECT_LT(Quaternion::Angle(car->transform().rotation(), heading), 0.05f);
}

TEST_F(CarDriveTest, AWheelRollingOverATriggerKeepsItsGround) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    auto zone = SceneObject::Create("zone");
    zone->transform().SetPosition({0, 0.3f, 8});
    auto box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // Centred at y 0.3 and 0.6 high, the box reaches down to the ground and spans z 6.5 to 9.5,
    // right across the car's path. A wheel that took it for ground would lift the car.
    box->size = {6, 0.6f, 3};
    float restY = car->transform().position().y;
    car->SetMotoInput(1);
    // Both start on the wrong side of the expected height, so the first step replaces them.
    float lowest = 1, highest = -1;
    bool grounded = true;
    while (car->transform().position().z < 12) {
        Steps(1);
        // The result accumulates: one wheel off the ground in one step leaves it false for good.
        for (auto* w : {&car->wfl, &car->wfr, &car->wbl, &car->wbr}) grounded &= (*w)->isGrounded();
        lowest = std::min(lowest, car->transform().position().y);
        highest = std::max(highest, car->transform().position().y);
        // Ends the test if the car never gets to z = 12, where the loop would otherwise run
        // forever.
        ASSERT_LT(Time::fixedTime(), 20.0f);
    }
    EXPECT_TRUE(grounded);
    EXPECT_NEAR(highest, restY, 0.03f);
    EXPECT_NEAR(lowest, restY, 0.03f);
}

TEST_F(CarDriveTest, FullGasNeverPassesTheLimitersCap) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    auto limiter = car->GetComponent<SimpleVelocityLimiter>();
    ASSERT_TRUE(limiter);
    car->SetMotoInput(1);
    float fastest = 0;
    for (int i = 0; i < 1000; ++i) {
        Steps(1);
        fastest = std::max(fastest, car->Rigid()->velocity().magnitude());
    }
    EXPECT_LE(fastest, limiter->maxVelocity + 1e-3f);
    // Shows that the run was fast enough to bring the limiter into play; a slow car would meet the
    // cap without it.
    EXPECT_GT(fastest, limiter->dragStartVelocity);
    // The drag grows with speed: above the start speed it is past the body's own.
    EXPECT_GT(car->Rigid()->drag, limiter->originalDrag);
}

// The same inputs, step by step, in two fresh engines of one process.
TEST_F(CarDriveTest, SameInputsGiveTheSamePoseTwice) {
    auto run = [&]() {
        auto car = CarOnGround({0, 0.05f, 0}, false);
        EXPECT_TRUE(car);
        int64_t before = PhysicsSystem::Find()->stepCount();
        for (int step = 0; step < 600; ++step) {
            // Full gas for steps 0 to 399, coasting to 499, then braking to the end, while the
            // steering swings through a full sine about every 314 steps.
            car->SetMotoInput(step < 400 ? 1.0f : 0.0f);
            car->SetSteerInput(std::sin(step * 0.02f));
            car->SetBreakInput(step >= 500);
            Steps(1);
        }
        // One physics step for each Steps(1) means that input number n meets the same physics step
        // in both runs.
        EXPECT_EQ(PhysicsSystem::Find()->stepCount() - before, 600);
        return std::make_pair(car->transform().position(), car->transform().rotation());
    };
    auto first = run();
    Restart();
    auto second = run();
    // Compared without tolerance, component by component, because the promise is the same result
    // and not a close one.
    EXPECT_EQ(first.first.x, second.first.x);
    EXPECT_EQ(first.first.y, second.first.y);
    EXPECT_EQ(first.first.z, second.first.z);
    EXPECT_EQ(first.second.x, second.second.x);
    EXPECT_EQ(first.second.y, second.second.y);
    EXPECT_EQ(first.second.z, second.second.z);
    EXPECT_EQ(first.second.w, second.second.w);
    EXPECT_GT(first.first.magnitude(), 10);  // it did drive somewhere
}

}  // namespace
