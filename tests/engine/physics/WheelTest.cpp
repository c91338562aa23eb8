// The raycast wheel on a bare four-wheeled body: suspension rest, drive, brakes, steering,
// triggers under the wheels and its pose.
#include <gtest/gtest.h>

#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;

namespace {

// Drives a four-wheeled rig through fixed physics steps and checks the forces, poses and contacts
// that its wheels produce. MakeRig returns handles to the body and the wheels. Motor, Brake and
// Steer write wheel fields that later steps act on, so checks come after Steps. Motor and Steer
// touch only the first two wheels, which leaves the rear pair to turn by rolling. Tests that need
// a floor call Ground and let the suspension settle before they measure.
class WheelTest : public physicstest::PhysicsTest {
protected:
    // The order of the wheels is a rule: Motor and Steer take entries 0 and 1 as the front pair,
    // and tests read entry 2 as an undriven wheel.
    struct Rig {
        Ref<SceneObject> body;
        Ref<Rigidbody> rb;
        std::vector<Ref<WheelCollider>> wheels;  // front left, front right, rear left, rear right
    };
    static constexpr float kRadius = 0.3f, kTravel = 0.2f;

    // At the default height the fully extended wheels hang 1 - 0.2 - 0.3 = 0.5 above a floor at 0,
    // so a new rig drops first and needs steps to settle before anything is measured.
    Rig MakeRig(Vector3 at = {0, 1, 0}) {
        Rig r;
        r.body = SceneObject::Create("rig");
        r.body->transform().SetPosition(at);
        r.rb = r.body->AddComponent<Rigidbody>();
        r.rb->mass = 20;
        // Centred between the wheels in x and z, so each carries a quarter of the mass: 20 / 4 =
        // 5.
        r.rb->SetCenterOfMass({0, -0.2f, 0});
        auto box = r.body->AddComponent<BoxCollider>();
        box->size = {1.4f, 0.4f, 3};
        // Puts the underside of the box level with the wheel mounts, about 0.4 above the floor at
        // rest, so only the wheels touch down.
        box->center = {0, 0.2f, 0};
        const Vector3 spots[] = {{-0.7f, 0, 1.1f}, {0.7f, 0, 1.1f}, {-0.7f, 0, -1.1f}, {0.7f, 0, -1.1f}};
        for (Vector3 p : spots) {
            auto w = SceneObject::Create("wheel");
            w->transform().SetParent(&r.body->transform(), false);
            w->transform().SetLocalPosition(p);
            auto wc = w->AddComponent<WheelCollider>();
            wc->radius = kRadius;
            wc->suspensionDistance = kTravel;
            r.wheels.push_back(wc);
        }
        return r;
    }
    void Motor(Rig& r, float torque) { r.wheels[0]->motorTorque = r.wheels[1]->motorTorque = torque; }
    void Brake(Rig& r, float torque) {
        for (auto& w : r.wheels) w->brakeTorque = torque;
    }
    void Steer(Rig& r, float degrees) { r.wheels[0]->steerAngle = r.wheels[1]->steerAngle = degrees; }
    // Signed: negative when the body rolls backward. Sideways and vertical motion, as seen from
    // the body, does not count.
    float ForwardSpeed(Rig& r) { return Vector3::Dot(r.rb->velocity(), r.body->transform().forward()); }
};

TEST_F(WheelTest, SettlesOnItsSuspensionAtTheTargetPosition) {
    Ground();
    auto rig = MakeRig();
    Brake(rig, 1);
    Steps(150);
    for (auto& w : rig.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->sprungMass(), 5, 1e-4f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject().name, "Ground");
        // Each wheel holds up its share of the weight, 5 x 9.81 = 49 N.
        EXPECT_NEAR(hit.force, 5 * 9.81f, 2.0f);
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, kRadius, 0.01f);  // the wheel stands on the ground
    }
    // Half the travel compressed: the wheel centres sit 0.1 below their rest points.
    EXPECT_NEAR(rig.body->transform().position().y, kRadius + kTravel * 0.5f, 0.01f);
    EXPECT_LT(rig.rb->velocity().magnitude(), 0.01f);
}

TEST_F(WheelTest, MotorTorqueDrivesForwardAndBackward) {
    for (float torque : {10.0f, -10.0f}) {
        SCOPED_TRACE(torque);
        Ground();
        auto rig = MakeRig();
        Steps(50);
        Motor(rig, torque);
        // Expected speed: 10 x 2 / 0.3 / 20 = 3.33 m/s^2, which over 2 s gives 6.67 m/s, or the
        // same backward for -10.
        Steps(100);  // 2 s
        // Two wheels of 10 N·m at 0.3 m push 67 N on 20 kg: 3.3 m/s^2, within the grip.
        EXPECT_NEAR(ForwardSpeed(rig), torque * 2 / kRadius / 20 * 2, 0.5f);
        EXPECT_NEAR(rig.body->transform().position().x, 0, 0.01f);
        // The product is positive only when the wheel turns the way the torque points, so one
        // check serves both directions.
        EXPECT_GT(rig.wheels[2]->rpm() * torque, 0);  // the rear wheels roll along
        EXPECT_NEAR(rig.wheels[2]->rpm(), ForwardSpeed(rig) / kRadius * 60 / (2 * Mathf::PI), 1.0f);
        // The second pass builds its own ground and rig in the same scene, so the old ones have to
        // be gone first.
        for (auto& o : FindObjectsOfType<Rigidbody>()) Destroy(&o->gameObject());
        Destroy(SceneObject::Find("Ground").get());
        StepFrames(1, 0);
    }
}

TEST_F(WheelTest, TractionLimitsTheDrive) {
    Ground();
    auto rig = MakeRig();
    Steps(50);
    // Far more than the tyres can pass on, so grip alone sets the acceleration.
    Motor(rig, 100000);
    Steps(50);
    // The front wheels carry about half the weight; grip 1 gives at most about g/2.
    EXPECT_LT(ForwardSpeed(rig), 9.81f * 0.6f);
    // The lower bound fails a wheel that loses its drive altogether once it slips.
    EXPECT_GT(ForwardSpeed(rig), 9.81f * 0.3f);
}

TEST_F(WheelTest, BrakesStopTheBodyAndNeverPushItBack) {
    Ground();
    auto rig = MakeRig();
    Steps(50);
    Motor(rig, 20);
    Steps(100);
    ASSERT_GT(ForwardSpeed(rig), 5);
    Motor(rig, 0);
    // 60 / 0.3 = 200 N at each wheel against a load of about 49 N, so this stop is limited by grip
    // too.
    Brake(rig, 60);
    bool reversed = false;
    // Looks after every step, because a short backward jerk would no longer show in the final
    // speed.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        reversed |= ForwardSpeed(rig) < -0.01f;
    }
    EXPECT_FALSE(reversed);
    EXPECT_NEAR(ForwardSpeed(rig), 0, 0.01f);
    for (auto& w : rig.wheels) EXPECT_NEAR(w->rpm(), 0, 0.5f);
}

TEST_F(WheelTest, PositiveSteerTurnsRight) {
    Ground();
    auto rig = MakeRig();
    Steps(50);
    Motor(rig, 10);
    Steer(rig, 20);
    Steps(150);
    // The rig starts out facing +z, so x of its heading grows as it turns right. Past a half turn
    // it would go negative, which ties this check to the torque and the step count.
    Vector3 heading = rig.body->transform().forward();
    EXPECT_GT(heading.x, 0.3f);
    EXPECT_GT(rig.body->transform().position().x, 0.5f);
    Vector3 pos;
    Quaternion rot;
    rig.wheels[0]->GetWorldPose(pos, rot);
    // The front wheel's axle is turned further right than the body's.
    Vector3 right = rig.body->transform().right();
    // Rolling turns the wheel about its own right axis and leaves that axis where it is, so the
    // angle shows the steering alone.
    EXPECT_NEAR(Vector3::SignedAngle(right, rot * Vector3::right(), Vector3::up()), 20, 0.5f);
}

TEST_F(WheelTest, RestingBodyDoesNotCreep) {
    Ground();
    auto rig = MakeRig();
    Brake(rig, 5);
    Steps(100);
    // Taken after the drop has settled, so that only later drift is measured.
    Vector3 start = rig.body->transform().position();
    Quaternion heading = rig.body->transform().rotation();
    Steps(250);  // 5 s
    EXPECT_LT(Vector3::Distance(rig.body->transform().position(), start), 0.002f);
    EXPECT_LT(Quaternion::Angle(rig.body->transform().rotation(), heading), 0.05f);
}

TEST_F(WheelTest, WheelsRollOverTriggersAndIgnoreTheirOwnBody) {
    Ground();
    // Spans z 5 to 7 and reaches 1 m up. A wheel that took it for ground would lift the rig well
    // beyond the 0.03 allowed below.
    auto zone = Box("zone", {0, 0.5f, 6}, {10, 1, 2}, false, true);
    zone->AddComponent<physicstest::Hits>();
    auto rig = MakeRig();
    // A part of the body hangs under the wheel centres: the wheels look through it.
    auto skirt = SceneObject::Create("skirt");
    skirt->transform().SetParent(&rig.body->transform(), false);
    skirt->AddComponent<BoxCollider>()->size = {2, 0.05f, 0.2f};
    skirt->transform().SetLocalPosition({0, -0.2f, 1.1f});
    Steps(50);
    float restY = rig.body->transform().position().y;
    Motor(rig, 5);
    bool allGrounded = true;
    float lowest = 100, highest = -100;
    // At z = 9 the rear wheels are at about 7.9, so all four have crossed the zone. The time limit
    // inside ends the loop if the rig never gets there.
    while (rig.body->transform().position().z < 9) {
        Steps(1);
        for (auto& w : rig.wheels) allGrounded &= w->isGrounded();
        lowest = std::min(lowest, rig.body->transform().position().y);
        highest = std::max(highest, rig.body->transform().position().y);
        ASSERT_LT(Time::fixedTime(), 30.0f);
    }
    EXPECT_TRUE(allGrounded);
    EXPECT_NEAR(lowest, restY, 0.03f);
    EXPECT_NEAR(highest, restY, 0.03f);
    EXPECT_GE(zone->GetComponent<physicstest::Hits>()->triggerEnter, 1);
}

TEST_F(WheelTest, WheelOffTheGroundSpinsWithItsMotor) {
    auto rig = MakeRig({0, 50, 0});
    rig.rb->isKinematic = true;
    Motor(rig, 10);
    Steps(10);
    // Kinematic bodies take no wheel forces; the wheel is in the air.
    EXPECT_FALSE(rig.wheels[0]->isGrounded());
    rig.rb->isKinematic = false;
    Steps(10);
    EXPECT_FALSE(rig.wheels[0]->isGrounded());
    EXPECT_GT(rig.wheels[0]->rpm(), 0);
    Vector3 pos;
    Quaternion rot;
    rig.wheels[0]->GetWorldPose(pos, rot);
    // With nothing to press against, the wheel centre hangs the whole 0.2 of travel below its
    // mount.
    EXPECT_NEAR(pos.y, rig.wheels[0]->transform().position().y - kTravel, 1e-4f);  // fully extended
}

}  // namespace
