// The vehicle's input handling, lights, engine sound and heading lock, and its companions.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/PropTween.h"
#include "game/flow/GameData.h"
#include "game/flow/MyGameManager.h"
#include "game/play/vehicle/SimpleVelocityLimiter.h"
#include "game/play/vehicle/RotateWheel.h"
#include "game/play/vehicle/WheelColliderInfos.h"
#include "game/play/vehicle/physicStop.h"
#include "game/play/vehicle/wheelbang.h"
#include "tests/game/play/PlayTestKit.h"

using namespace engine;

namespace {

// Checks how the car turns its inputs into wheel torques, lights, engine sound and a held heading,
// then does the same for the speed limiter and the small components that go with a vehicle. The
// usual pattern is to set an input, step the clock and read the result; where a test reads without
// stepping, the setter itself must have done the work. The limiter's own tests mostly use a bare
// body without gravity, so that its speed is known. The halt flag and the game manager are shared
// by the objects of a test, and a test that halts the game also lets it go on again.
class CarTest : public playtest::PlayTest {
protected:
    // The order is front left, front right, back left, back right, so one expected list checks all
    // four wheels at once.
    std::vector<float> Brakes(Car& c) {
        return {c.wfl->brakeTorque, c.wfr->brakeTorque, c.wbl->brakeTorque, c.wbr->brakeTorque};
    }
};

TEST_F(CarTest, GasAndBrakeSetTheWheelTorques) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    car->SetMotoInput(1);
    Steps(1);
    EXPECT_EQ(car->wfl->motorTorque, 10);
    EXPECT_EQ(car->wfr->motorTorque, 10);
    EXPECT_EQ(car->wbl->motorTorque, 0);
    EXPECT_EQ(Brakes(*car), (std::vector<float>{0, 0, 0, 0}));
    car->SetMotoInput(0);
    Steps(1);
    // With neither gas nor brake each wheel still gets a torque of 5, which slows a coasting car.
    EXPECT_EQ(Brakes(*car), (std::vector<float>{5, 5, 5, 5}));
    car->SetBreakInput(true);
    Steps(1);
    EXPECT_EQ(Brakes(*car), (std::vector<float>{100, 100, 100, 100}));
    // Gas and brake together: no braking, but the brake lights are on.
    car->SetMotoInput(-1);
    Steps(1);
    // The brake is still held here. Reverse counts as gas as well, so an input of -1 is enough to
    // lift the braking torque.
    EXPECT_EQ(Brakes(*car), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(car->wfl->motorTorque, -10);
    EXPECT_TRUE(car->leftLight->enabled());
    EXPECT_TRUE(car->rightLight->enabled());
    car->SetBreakInput(false);
    // Read without a step in between: releasing the brake puts the coasting torque back within the
    // setter call.
    EXPECT_EQ(car->nowCarBreakToque, 5);
}

TEST_F(CarTest, SteeringTurnsTheFrontWheelsAndTheFrontBodyPart) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    car->SetSteerInput(-0.5f);
    // Half of the full lock of 30 degrees, applied to the wheel within the setter call.
    EXPECT_EQ(car->wfl->steerAngle, -15);
    EXPECT_EQ(car->wfr->steerAngle, -15);
    EXPECT_EQ(car->wbl->steerAngle, 0);
    auto front = car->frontRollRoot();
    ASSERT_TRUE(front);
    // Euler angles read back from a transform lie between 0 and 360, so -15 appears as 345, while
    // frontRollRootAngle keeps the sign.
    EXPECT_NEAR(front->localEulerAngles().y, 345, 1e-3f);
    EXPECT_NEAR(car->frontRollRootAngle.y, -15, 1e-4f);
}

TEST_F(CarTest, ExtraSteeredWheelTurnsWithTheFrontWheelsButIsNotDriven) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    auto middle = SceneObject::Create("Wheel_F");
    middle->transform().SetParent(&car->transform(), false);
    middle->transform().SetLocalPosition({0, 0.45f, 1.1f});
    // The wheel is assigned after the car is up, so the steering has to look at wf on each call
    // for this test to pass.
    car->wf = middle->AddComponent<WheelCollider>();
    struct Case {
        float maxSteer, input, angle;
    };
    // The angle is maxSteer times the input, for example 45 x 0.2 = 9. The closing case goes back
    // to 0 to show that no earlier angle sticks.
    for (auto c : {Case{30, 0.5f, 15}, Case{30, -1, -30}, Case{45, 0.2f, 9}, Case{30, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.maxSteer << " x " << c.input);
        // Has to be set before the steer input, because the angle is worked out in that call and a
        // later change would not reach the wheels.
        car->maxSteer = c.maxSteer;
        car->SetSteerInput(c.input);
        EXPECT_FLOAT_EQ(car->wf->steerAngle, c.angle);
        EXPECT_FLOAT_EQ(car->wfl->steerAngle, c.angle);
    }
    car->SetMotoInput(1);
    EXPECT_EQ(car->wf->motorTorque, 0) << "only the front pair drives";
}

TEST_F(CarTest, TurnSignalsFollowTheSteerAngleWhileDrivingForwards) {
    struct Case {
        float maxSteer, steer;  // steer angle = maxSteer * steer
        bool gas, brake;
        bool left, right;
    };
    // With gas, 15 degrees lights one side only. Exactly 5 is not yet a turn, so there both lights
    // follow the brake: off without it, on with it. Without gas the steer angle is ignored.
    for (auto c : {Case{30, 0.5f, true, false, false, true},  // 15 degrees right
                   Case{30, -0.5f, true, false, true, false},
                   Case{5, 1, true, false, false, false},  // exactly 5 degrees: the brake state
                   Case{5, 1, true, true, true, true}, Case{5, -1, true, true, true, true},
                   Case{30, 0.5f, false, false, false, false},  // no gas: no turn signal
                   Case{30, 0, false, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.maxSteer * c.steer << " gas " << c.gas << " brake " << c.brake);
        auto car = CarOnGround({0, 0.05f, 0}, false);
        ASSERT_TRUE(car);
        Steps(1);  // its first frame resets the brake torque
        car->maxSteer = c.maxSteer;
        car->SetSteerInput(c.steer);
        car->SetMotoInput(c.gas ? 1 : 0);
        car->SetBreakInput(c.brake);
        Steps(1);
        EXPECT_EQ(car->leftLight->enabled(), c.left);
        EXPECT_EQ(car->rightLight->enabled(), c.right);
        // Each case gets a new engine and car, so neither lights nor maxSteer carry over into the
        // next.
        Restart();
    }
}

TEST_F(CarTest, EngineSoundRampsPerFrame) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->motoSound.isPlaying());
    EXPECT_EQ(car->motoSound.pitch, 0.5f);
    car->SetMotoInput(1);
    // The sound starts within the setter call, before any step.
    EXPECT_TRUE(car->motoSound.isPlaying());
    EXPECT_EQ(Audio::CountPlayed("carEngine"), 1);
    Steps(1);
    // Pitch and volume each move by 0.01 per frame: from 0.5 to 0.51 and from 0 to 0.01.
    EXPECT_NEAR(car->motoSound.pitch, 0.51f, 1e-5f);
    EXPECT_NEAR(car->motoSound.volume, 0.01f, 1e-5f);
    Steps(200);
    EXPECT_GE(car->motoSound.pitch, 0.95f);
    // The ramp adds whole steps until it has reached 0.95, so it may end up to one step above; the
    // extra 0.001 allows for rounding. From 0.51 that takes about 44 of the 200 steps.
    EXPECT_LT(car->motoSound.pitch, 0.961f);
    EXPECT_GE(car->motoSound.volume, GameData::soundValue);
    EXPECT_LT(car->motoSound.volume, GameData::soundValue + 0.011f);
    car->SetMotoInput(0);
    Steps(1);
    EXPECT_LT(car->motoSound.pitch, 0.95f);
    Steps(200);
    EXPECT_LE(car->motoSound.pitch, 0.5f);
    // On the way down the pitch may likewise end up to one step below 0.5.
    EXPECT_GT(car->motoSound.pitch, 0.489f);
    // Unlike the pitch, the volume ends at exactly 0, and by then the sound has stopped.
    EXPECT_EQ(car->motoSound.volume, 0);
    EXPECT_FALSE(car->motoSound.isPlaying());
}

TEST_F(CarTest, HeadingLockUndoesAYawBumpOnlyWhileSteeringIsExactlyZero) {
    // An input of 0.01 steers by only 0.3 degrees, yet that is enough to release the lock.
    for (float steer : {0.0f, 0.01f}) {
        SCOPED_TRACE(steer);
        auto car = CarOnGround();
        ASSERT_TRUE(car);
        // The lock acts only while the player has control; the next test covers the other case.
        MyGameManager::GetInstance()->isCanControll = true;
        car->forceFixAngleStraight = true;
        car->SetSteerInput(steer);
        // The car needs to have run with the lock on before the bump, so that it has a heading to
        // go back to.
        Steps(2);
        float heading = car->transform().localEulerAngles().y;
        // A bump between frames turns the car by 10 degrees.
        car->transform().Rotate(Vector3(0, 10, 0), Space::World);
        Steps(1);
        // The headings are compared with DeltaAngle, which takes the short way round: from 355 to
        // 5 is 10 degrees, not -350.
        float after = car->transform().localEulerAngles().y;
        if (steer == 0)
            EXPECT_NEAR(Mathf::DeltaAngle(heading, after), 0, 0.5f);
        else
            EXPECT_GT(Mathf::DeltaAngle(heading, after), 9);
        Restart();
    }
}

TEST_F(CarTest, HeadingIsFreeWhileControlIsOff) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    MyGameManager::GetInstance()->isCanControll = false;
    car->forceFixAngleStraight = true;
    Steps(2);
    car->transform().Rotate(Vector3(0, 20, 0), Space::World);
    Steps(2);
    // While control is off the remembered heading follows the car, so after the bump it is about
    // 20 and not the old 0.
    EXPECT_NEAR(car->lastCarAngle.y, car->transform().localEulerAngles().y, 0.5f);
    EXPECT_NEAR(car->lastCarAngle.y, 20, 1);
}

TEST_F(CarTest, KeyboardTestDriveReadsTheAxesAndTheBreakKey) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    car->inTestMoveCar = true;
    auto& in = InputSystem::Get();
    in.PressKey(KeyCode::UpArrow);
    in.PressKey(KeyCode::Break);
    // Thirty steps give the axis time to rise to 1 under the held key.
    Steps(30);
    EXPECT_NEAR(car->currentMotoInput, 1, 1e-4f);
    EXPECT_TRUE(car->currentBreakDownInput);
    in.ReleaseKey(KeyCode::Break);
    // Sets the axis directly instead of through a key, so two steps are enough for the full lock
    // of -30 degrees.
    in.SetAxis("Horizontal", -1);
    Steps(2);
    EXPECT_FALSE(car->currentBreakDownInput);
    EXPECT_NEAR(car->wfl->steerAngle, -30, 1e-3f);
}

TEST_F(CarTest, ShowLoseRunsTheLevelLostSequence) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    car->ShowLose();
    EXPECT_TRUE(MyGameManager::GetInstance()->isLose);
}

TEST_F(CarTest, CarWithoutLightsOrFrontPartStillDrives) {
    auto car = CarOnGround({0, 0.05f, 0}, false);
    ASSERT_TRUE(car);
    // Only the left light goes. The right one stays, so the car cannot treat the two as a pair
    // that is either there or not.
    Destroy(&car->leftLight->gameObject());
    Destroy(&car->frontRollRoot()->gameObject());
    // Runs the car's frames with the parts gone before any input, so both the idle and the driven
    // car are covered.
    Seconds(1);
    car->SetSteerInput(1);
    car->SetMotoInput(1);
    Seconds(1);
    EXPECT_GT(ForwardSpeed(*car), 1);
    // A reference to a destroyed object reads as empty, which the car's own checks can rely on.
    EXPECT_FALSE(car->frontRollRoot());
}

// ---- SimpleVelocityLimiter ---------------------------------------------------------------------

class LimiterTest : public playtest::PlayTest {
protected:
    // A bare body in the air without gravity, the limiter and a car for the brake.
    Ref<SimpleVelocityLimiter> MakeBody() {
        auto o = SceneObject::Create("body");
        auto rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        // Set before the limiter is added, because the limiter keeps the drag it finds as
        // originalDrag and builds its ramp on it.
        rb->drag = 0.1f;
        auto limiter = o->AddComponent<SimpleVelocityLimiter>();
        // Drag starts to grow at 4 and is full at 10, the speed cap is 8 and the full drag is 1.
        // As the cap lies below 10, full drag is met only by a body that enters the step too fast.
        limiter->Initialize(4, 10, 8, 1);
        return limiter;
    }
};

TEST_F(LimiterTest, DragGrowsWithTheSquareOfTheSpeed) {
    auto limiter = MakeBody();
    auto rb = limiter->GetComponent<Rigidbody>();
    EXPECT_EQ(limiter->originalDrag, 0.1f);
    struct Case {
        float speed;
        float drag;
    };
    // About 7.62, whose square is 58. The drag is then 0.1 + 0.9 x (58 - 16) / 84 = 0.55. A ramp
    // linear in speed would give about 0.64, so this case tells the two apart.
    float halfway = std::sqrt((16.0f + 100.0f) / 2);  // its square lies halfway between 4^2 and 10^2
    for (auto c :
         {Case{2, 0.1f}, Case{4, 0.1f}, Case{halfway, 0.55f}, Case{7.9f, 0.1f + 0.9f * (7.9f * 7.9f - 16) / 84}}) {
        SCOPED_TRACE(c.speed);
        // The speed is set anew for each case because the drag of the step before has slowed the
        // body.
        rb->SetVelocity({0, 0, c.speed});
        Steps(1);
        // Matches the speed just set, so it is measured before the drag of this step acts.
        EXPECT_NEAR(limiter->currentVelocity, c.speed, 1e-4f);
        EXPECT_NEAR(rb->drag, c.drag, 1e-4f);
    }
}

// Reads the velocity right after the limiter's physics-step call, before the simulation.
class VelocityProbe : public Component {
    ENGINE_COMPONENT(VelocityProbe, Component)
public:
    Vector3 seen;

protected:
    void FixedUpdate() override { seen = GetComponent<Rigidbody>()->velocity(); }
};
ENGINE_REGISTER(VelocityProbe) {}

TEST_F(LimiterTest, SpeedAboveTheCapIsSetBackToItInTheSameStep) {
    auto limiter = MakeBody();
    // Added after the limiter so that it reads the velocity the limiter leaves behind.
    auto probe = limiter->gameObject().AddComponent<VelocityProbe>();
    auto rb = limiter->GetComponent<Rigidbody>();
    rb->SetVelocity({12, 0, 16});  // 20 units per second
    Steps(1);
    EXPECT_NEAR(probe->seen.magnitude(), 8, 1e-4f);
    // Only the length is cut, not the direction: 12 / 20 = 0.6 before and 4.8 / 8 = 0.6 after.
    EXPECT_NEAR(probe->seen.normalized().x, 0.6f, 1e-5f);
    // Holds the speed measured before the cut, and the drag below is chosen by that 20 as well,
    // not by the 8 that is left.
    EXPECT_NEAR(limiter->currentVelocity, 20, 1e-4f);
    EXPECT_EQ(rb->drag, 1);  // beyond dragMaxVelocity
}

TEST_F(LimiterTest, WhileBrakingOnlyTheDragActs) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    auto limiter = car->GetComponent<SimpleVelocityLimiter>();
    car->SetBreakInput(true);
    car->Rigid()->SetVelocity({0, 0, 20});
    auto probe = car->gameObject().AddComponent<VelocityProbe>();
    Steps(2);
    // Brakes and drag take off only a little in two steps, whereas the cap would have cut the
    // speed in the first.
    EXPECT_GT(probe->seen.magnitude(), 15);
    EXPECT_EQ(car->Rigid()->drag, limiter->maxDrag);
}

TEST_F(LimiterTest, HaltedGameLeavesTheDragAlone) {
    auto limiter = MakeBody();
    auto rb = limiter->GetComponent<Rigidbody>();
    GameData::isStop = true;
    rb->SetVelocity({0, 0, 20});
    Steps(1);
    GameData::isStop = false;
    EXPECT_EQ(rb->drag, 0.1f);
    // The speed is still measured during the halt; only the drag and the cap are left out.
    EXPECT_NEAR(limiter->currentVelocity, 20, 1e-4f);
}

// ---- companions ------------------------------------------------------------------------------

TEST_F(CarTest, PhysicStopFreezesAndRestoresTheBody) {
    auto o = SceneObject::Create("piece");
    auto rb = o->AddComponent<Rigidbody>();
    rb->useGravity = false;
    o->AddComponent<physicStop>();
    rb->SetVelocity({1, 2, 3});
    rb->SetAngularVelocity({0, 1, 0});
    Steps(1);
    GameData::isStop = true;
    // The component needs a step to notice the flag, so the position to hold is taken after it.
    Steps(1);
    EXPECT_TRUE(rb->isKinematic);
    Vector3 held = o->transform().position();
    Steps(10);
    EXPECT_EQ(o->transform().position(), held);
    GameData::isStop = false;
    Steps(1);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_NEAR(rb->velocity().z, 3, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity().y, 1, 0.01f);
    // Movement is checked only after one more step, so the step that frees the body need not move
    // it as well.
    Steps(1);
    EXPECT_GT(o->transform().position().z, held.z);
}

TEST_F(CarTest, WheelMeshesFollowSteerAndSpin) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    auto mesh = SceneObject::Find("MainCar/WheelMesh_FL")->GetComponent<wheelbang>();
    ASSERT_TRUE(mesh);
    car->SetSteerInput(1);
    car->SetMotoInput(1);
    Seconds(1);
    EXPECT_GT(mesh->rotationValue, 10);
    // The mesh still shows the spin from before the last frame's addition, so that share is taken
    // off again. One rpm is 360 / 60 = 6 degrees per second, hence rpm x 6 x kStep. The other two
    // angles are the full steer of 30 and the mesh's fixed tilt of 90.
    Quaternion expected = mesh->CorrespondingCollider->transform().rotation() *
                          Quaternion::Euler(mesh->rotationValue - car->wfl->rpm() * 6 * kStep, 30, 90);
    EXPECT_LT(Quaternion::Angle(mesh->transform().rotation(), expected), 0.1f);
}

TEST_F(CarTest, RotateWheelSpinsAt180DegreesPerSecond) {
    auto o = SceneObject::Create("deco");
    o->AddComponent<RotateWheel>();
    Steps(1);  // first frame: the tween starts
    Seconds(0.5f);
    EXPECT_NEAR(o->transform().localEulerAngles().x, 90, 4);
    Seconds(1.0f);
    // Half a turn later the x axis points the other way round.
    Vector3 up = o->transform().up();
    // After 1.5 s the turn is 270 degrees, where up is (0, cos 270, sin 270) = (0, 0, -1). An
    // error of 4 degrees moves y by 0.07 but z by only 0.0024, hence the two tolerances.
    EXPECT_NEAR(up.y, 0, 0.07f);  // within a frame's turn
    EXPECT_NEAR(up.z, -1, 0.01f);
    // Still running after more than a full second, so the spin does not end with a single turn or
    // half turn.
    EXPECT_TRUE(PropTween::IsTweening(o->transform()));
}

TEST_F(CarTest, WheelColliderInfosMirrorsItsWheel) {
    auto car = CarOnGround();
    ASSERT_TRUE(car);
    auto info = car->wfr->gameObject().AddComponent<WheelColliderInfos>();
    car->SetMotoInput(1);
    Steps(3);
    // The test never assigns target; the component finds the wheel on its own object.
    EXPECT_EQ(info->target, car->wfr);
    EXPECT_TRUE(info->isGrounded);
    EXPECT_EQ(info->motorTorque, 10);
    EXPECT_EQ(info->radius, car->wfr->radius);
    // Four wheels share the 20 kg car evenly: 20 / 4 = 5 each.
    EXPECT_NEAR(info->sprungMass, 5, 1e-4f);
    EXPECT_EQ(info->rpm, car->wfr->rpm());
}

}  // namespace
