// The world: stepping on scaled time, transforms and bodies kept in step, drag, forces,
// centre of mass, compound parts, world scale and run-time friction.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using physicstest::Hits;

namespace {

// Steps small scenes through the physics world and compares positions, velocities, contacts and
// ray hits with values worked out by hand. Box and Ground build the scenes, and Steps advances
// fixed time, after which transforms and bodies are expected to agree. Changes to components are
// therefore followed by at least one step before their effect is read. Tests that loop over cases
// destroy their objects and run the world on before the next pass, since the passes share one
// scene.
class WorldTest : public physicstest::PhysicsTest {};

TEST_F(WorldTest, BoxFallsOntoTheGroundAndRestsOnIt) {
    Ground();
    auto box = Box("box", {0, 3, 0});
    Steps(150);
    // The ground's top is at 0, so the centre of a 1 m box comes to rest half its height above it.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(box->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(box->transform().position().x, 0, 1e-3f);
}

TEST_F(WorldTest, NothingMovesWhileTimeStandsStill) {
    auto box = Box("box", {0, 3, 0});
    Steps(5);
    Vector3 before = box->transform().position();
    int64_t steps = physics().stepCount();
    Time::SetTimeScale(0);
    // Frames go by but scaled time does not, so no fixed step may fall due. Steps is left for
    // after the scale is restored.
    StepFrames(30);
    EXPECT_EQ(physics().stepCount(), steps);
    EXPECT_EQ(box->transform().position(), before);
    Time::SetTimeScale(1);
    Steps(1);
    EXPECT_LT(box->transform().position().y, before.y);
}

// Velocity is updated before position, so step n moves the box n x 9.81 x 0.02 x 0.02. The step
// numbers 1 to 50 add up to 1275, which makes 5.00 m. The continuous formula gives 4.905 m, and
// the tolerance is tight enough to tell the two apart.
TEST_F(WorldTest, FallFollowsGravityOnTheFixedStep) {
    auto box = Box("box", {0, 100, 0});
    Steps(50);  // one second
    auto rb = box->GetComponent<Rigidbody>();
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler over 50 steps of 0.02 s.
    EXPECT_NEAR(box->transform().position().y, 100 - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
}

TEST_F(WorldTest, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    auto box = Box("box", {0, 10, 0});
    auto rb = box->GetComponent<Rigidbody>();
    // Without gravity the height must stay exactly where the teleport put it.
    rb->useGravity = false;
    rb->SetVelocity({1, 0, 0});
    Steps(10);
    box->transform().SetPosition({50, 20, -5});
    Steps(1);
    // The new x plus one step of the kept velocity: 50 + 1 x 0.02.
    EXPECT_NEAR(box->transform().position().x, 50.02f, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, 20, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

TEST_F(WorldTest, DragScalesVelocityEveryStep) {
    struct Case {
        float drag;
        int steps;
    };
    // Drag 5 keeps 1 - 5 x 0.02 = 0.9 of the speed per step, so 4 m/s falls to about 0.29 after 25
    // steps. Drag 60 would give -0.2, which is held at 0: the body stops and does not reverse.
    for (auto c : {Case{0, 10}, Case{1, 10}, Case{5, 25}, Case{60, 3}}) {
        SCOPED_TRACE(c.drag);
        auto box = Box("box", {0, 10, 0});
        auto rb = box->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->drag = c.drag;
        rb->angularDrag = c.drag;
        rb->SetVelocity({0, 0, 4});
        rb->SetAngularVelocity({0, 2, 0});
        Steps(c.steps);
        float factor = std::pow(std::max(0.0f, 1 - c.drag * kStep), static_cast<float>(c.steps));
        EXPECT_NEAR(rb->velocity().z, 4 * factor, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().y, 2 * factor, 1e-4f);
        Destroy(box.get());
        StepFrames(1, 0);
    }
}

TEST_F(WorldTest, AngularVelocityIsCappedAtTheBodysMaximum) {
    auto box = Box("box", {0, 10, 0});
    auto rb = box->GetComponent<Rigidbody>();
    rb->useGravity = false;
    // With no damping, only the cap can bring 50 down to 7.
    rb->angularDrag = 0;
    rb->SetAngularVelocity({0, 50, 0});
    Steps(2);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7, 1e-3f);
}

TEST_F(WorldTest, KinematicBodyFollowsItsTransformAndIgnoresGravity) {
    auto box = Box("box", {0, 5, 0});
    auto rb = box->GetComponent<Rigidbody>();
    rb->isKinematic = true;
    Steps(20);
    // Compared exactly: a kinematic body must not pick up even a trace of gravity or rounding from
    // the solver.
    EXPECT_EQ(box->transform().position(), Vector3(0, 5, 0));
    box->transform().SetPosition({0, 5, 1});
    Steps(1);
    EXPECT_EQ(box->transform().position(), Vector3(0, 5, 1));
    // Switching back lets it fall again.
    rb->isKinematic = false;
    Steps(10);
    EXPECT_LT(box->transform().position().y, 4.9f);
}

// The pusher's front face starts 1 m short of the box and travels 60 x 0.05 = 3 m, so the box has
// to give way. The pusher is moved only through its transform, which shows that such writes still
// produce contacts with dynamic bodies.
TEST_F(WorldTest, KinematicBodyPushesADynamicOne) {
    Ground();
    auto pusher = Box("pusher", {-2, 0.5f, 0});
    pusher->GetComponent<Rigidbody>()->isKinematic = true;
    auto box = Box("box", {0, 0.5f, 0});
    Steps(5);
    for (int i = 0; i < 60; ++i) {
        pusher->transform().SetPosition(pusher->transform().position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_GT(box->transform().position().x, 0.5f);
}

TEST_F(WorldTest, CentreOfMassIsVolumeWeightedUntilSet) {
    auto o = SceneObject::Create("body");
    auto rb = o->AddComponent<Rigidbody>();
    // Leaves the pushes below as the only source of velocity and spin.
    rb->useGravity = false;
    auto a = o->AddComponent<BoxCollider>();
    a->size = {1, 1, 1};
    auto child = SceneObject::Create("part");
    child->transform().SetParent(&o->transform(), false);
    child->transform().SetLocalPosition({3, 0, 0});
    child->AddComponent<BoxCollider>()->size = {1, 1, 3};  // three times the volume
    Steps(1);
    // Volume 1 at x = 0 and volume 3 at x = 3 give (0 + 9) / 4 = 2.25.
    EXPECT_NEAR(rb->centerOfMass().x, 2.25f, 1e-4f);
    rb->SetCenterOfMass({0, -1, 0});
    // An explicit centre has to survive a step and not be replaced by the one computed from the
    // colliders.
    Steps(1);
    EXPECT_EQ(rb->centerOfMass(), Vector3(0, -1, 0));
    // A push through the centre of mass does not turn the body.
    rb->AddForceAtPosition({0, 0, 100}, rb->worldCenterOfMass(), ForceMode::Impulse);
    Steps(5);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 0, 1e-4f);
    EXPECT_GT(rb->velocity().z, 1);
    // Off centre it does.
    rb->AddForceAtPosition({0, 0, 10}, rb->worldCenterOfMass() + Vector3(1, 0, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(rb->angularVelocity().magnitude(), 0.01f);
}

TEST_F(WorldTest, ForceModesChangeVelocityAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a push of 10 on mass 2
    };
    // Only Force and Impulse divide by the mass, and only Force and Acceleration are scaled by the
    // step. The expected speeds are 0.1, 0.2, 5 and 10 m/s.
    for (auto c : {Case{ForceMode::Force, 10.0f / 2 * kStep}, Case{ForceMode::Acceleration, 10 * kStep},
                   Case{ForceMode::Impulse, 5}, Case{ForceMode::VelocityChange, 10}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto box = Box("box", {0, 10, 0});
        auto rb = box->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = 2;
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        // Exactly one step: the expected values are for a push that acts during a single step.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        Destroy(box.get());
        StepFrames(1, 0);
    }
}

TEST_F(WorldTest, ConstantForcePushesEveryStep) {
    auto box = Box("box", {0, 10, 0});
    auto rb = box->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2;
    box->AddComponent<ConstantForce>()->force = {0, -10, 0};
    Steps(50);
    // 10 N on 2 kg for 50 x 0.02 s = 1 s gives 5 m/s.
    EXPECT_NEAR(rb->velocity().y, -5, 1e-3f);
    box->GetComponent<ConstantForce>()->SetEnabled(false);
    Steps(10);
    // Once the component is off the speed holds, neither growing further nor falling back.
    EXPECT_NEAR(rb->velocity().y, -5, 1e-3f);
}

TEST_F(WorldTest, PartsFollowTheirTransformsEveryStep) {
    auto o = SceneObject::Create("body");
    auto rb = o->AddComponent<Rigidbody>();
    // Holds the body itself still, so that any change in the ray hits comes from the arm's own
    // transform.
    rb->isKinematic = true;
    auto arm = SceneObject::Create("arm");
    arm->transform().SetParent(&o->transform(), false);
    arm->transform().SetLocalPosition({0, 0, 2});
    arm->AddComponent<BoxCollider>()->size = {1, 1, 1};
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 2}, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.collider->gameObject().name, "arm");
    // Swing the arm round to the other side: the part moves with it.
    arm->transform().SetLocalPosition({0, 0, -2});
    // The step carries the arm's new local position into the physics world before the rays are
    // cast.
    Steps(1);
    // The old place must be empty as well, otherwise the part would have been added a second time
    // and not moved.
    EXPECT_FALSE(Physics::Raycast({0, 10, 2}, Vector3::down(), 20));
    ASSERT_TRUE(Physics::Raycast({0, 10, -2}, Vector3::down(), hit, 20));
    // The arm's top is at 0.5, and the ray starts at 10.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    // A box dropped on the moved part lands on it.
    auto box = Box("box", {0, 3, -2});
    Steps(100);
    // The arm's top at 0.5 plus half the box.
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.05f);
}

TEST_F(WorldTest, CollidersFollowWorldScaleAndZeroScaleTakesThemOut) {
    auto parent = SceneObject::Create("parent");
    parent->transform().SetLocalScale({2, 2, 2});
    auto o = SceneObject::Create("box");
    o->transform().SetParent(&parent->transform(), false);
    o->AddComponent<BoxCollider>()->size = {1, 1, 1};
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    // A size of 1 under a parent scale of 2 reaches from -1 to 1.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_EQ(physics().colliderCount(), 1);

    // One flat axis is enough to leave the collider without volume. It then drops out of both ray
    // tests and the count, while the component stays on its object.
    parent->transform().SetLocalScale({2, 0, 2});
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), 100));
    EXPECT_EQ(physics().colliderCount(), 0);

    // A usable scale brings the same collider back without adding it again. Its top is now at 3 /
    // 2 = 1.5.
    parent->transform().SetLocalScale({1, 3, 1});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);

    // A body rests on the scaled collider at its scaled height.
    auto box = Box("falling", {0, 5, 0});
    Steps(120);
    // The scaled top at 1.5 plus half of the falling box.
    EXPECT_NEAR(box->transform().position().y, 2.0f, 0.05f);
}

TEST_F(WorldTest, DynamicFrictionSetAtRunTimeStopsASlidingBox) {
    auto ground = Ground();
    // Friction is set to the same value on both surfaces, here and again below, so the outcome
    // does not hang on how the two materials are combined.
    ground->GetComponent<BoxCollider>()->material.dynamicFriction = 0;
    auto box = Box("box", {0, 0.5f, 0});
    auto col = box->GetComponent<BoxCollider>();
    col->material.dynamicFriction = 0;
    auto rb = box->GetComponent<Rigidbody>();
    Steps(10);
    rb->SetVelocity({3, 0, 0});
    Steps(25);
    EXPECT_NEAR(rb->velocity().x, 3, 0.05f);
    col->material.dynamicFriction = 1;
    ground->GetComponent<BoxCollider>()->material.dynamicFriction = 1;
    // With friction 1 the box slows by about 9.81 m/s^2, so 3 m/s is gone after roughly 0.3 s of
    // this second.
    Steps(50);
    EXPECT_NEAR(rb->velocity().x, 0, 0.05f);
}

TEST_F(WorldTest, RestingBodySleepsAndWakesWhenItsSupportGoes) {
    auto shelf = Box("shelf", {0, 0, 0}, {4, 1, 4}, false);
    auto box = Box("box", {0, 1.5f, 0});
    auto rb = box->GetComponent<Rigidbody>();
    Steps(200);
    // Has to hold before the shelf moves, or the next part would not test waking at all.
    EXPECT_TRUE(rb->IsSleeping());
    // Nothing touches the sleeping box here. The loss of its support alone must wake it.
    shelf->transform().SetPosition({20, 0, 0});
    Steps(20);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(box->transform().position().y, 1.0f);
    // Shelf back under a sleeping box, then taken away altogether.
    shelf->transform().SetPosition({0, -20, 0});
    Steps(5);
    box->transform().SetPosition({0, -18.5f, 0});
    Steps(200);
    // The same condition for the second way of losing support, where the shelf is destroyed and
    // not moved.
    ASSERT_TRUE(rb->IsSleeping());
    Destroy(shelf.get());
    Steps(20);
    EXPECT_LT(box->transform().position().y, -18.6f);
}

TEST_F(WorldTest, DisablingABodyLeavesItsCollidersStatic) {
    Ground();
    auto box = Box("box", {0, 5, 0});
    Steps(2);
    box->GetComponent<Rigidbody>()->SetEnabled(false);
    Steps(10);
    float y = box->transform().position().y;
    Steps(10);
    // Exact equality, since a collider without an enabled body must not drift at all.
    EXPECT_EQ(box->transform().position().y, y);
    // A body dropped on it stops on top.
    auto top = Box("top", {0, 8, 0});
    Steps(150);
    // The disabled box still acts as a solid obstacle, so the centres end up one box height apart.
    EXPECT_NEAR(top->transform().position().y, y + 1, 0.05f);
}

TEST_F(WorldTest, DestroyingBodiesAndCollidersMidRunIsSafe) {
    Ground();
    std::vector<Ref<SceneObject>> boxes;
    for (int i = 0; i < 10; ++i)
        boxes.push_back(Box(std::string("b").append(std::to_string(i)), {0, 1.0f + 1.1f * i, 0}));
    Steps(30);
    for (int i = 0; i < 10; i += 2) Destroy(boxes[i].get());
    // Box 1 keeps its body but loses its shape, and box 3 below keeps its shape but loses its
    // body, so the two counts at the end part ways.
    Destroy(boxes[1]->GetComponent<BoxCollider>().get());
    Destroy(boxes[3]->GetComponent<Rigidbody>().get());
    Steps(60);
    // The odd boxes remain. Bodies are left on 1, 5, 7 and 9; colliders on 3, 5, 7 and 9, and on
    // the ground.
    EXPECT_EQ(physics().bodyCount(), 4);
    EXPECT_EQ(physics().colliderCount(), 5);  // ground and four boxes
}

}  // namespace

namespace {

// The body a collider or wheel belongs to: the nearest enabled one that is not being destroyed,
// on its own object or above it, whatever else sits beside it.
TEST_F(WorldTest, AttachedRigidbodyIsTheNearestEnabledLiveBodyAbove) {
    struct Case {
        const char* name;
        // leafEnabled and leafDestroyed are read only when leafBody is set; in the other rows
        // their values have no effect.
        bool leafBody, leafEnabled, leafDestroyed, rootBody;
        const char* expected;  // the body's object, or "" for none
    };
    const Case cases[] = {
        {"own body", true, true, false, true, "leaf"},
        {"own body disabled", true, false, false, true, "root"},
        {"own body being destroyed", true, true, true, true, "root"},
        {"only above", false, true, false, true, "root"},
        {"none", false, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = SceneObject::Create("root");
        if (c.rootBody) root->AddComponent<Rigidbody>()->isKinematic = true;
        auto mid = SceneObject::Create("mid");
        mid->transform().SetParent(&root->transform());
        mid->AddComponent<Hits>();  // a component that is no body, before the leaf's
        auto leaf = SceneObject::Create("leaf");
        leaf->transform().SetParent(&mid->transform());
        leaf->AddComponent<Hits>();
        auto box = leaf->AddComponent<BoxCollider>();
        auto wheel = leaf->AddComponent<WheelCollider>();
        if (c.leafBody) {
            auto rb = leaf->AddComponent<Rigidbody>();
            rb->isKinematic = true;
            rb->SetEnabled(c.leafEnabled);
            // No step follows before the lookup, so the body is still on its object, only marked
            // to go. The search has to pass over it and carry on to the root.
            if (c.leafDestroyed) Destroy(rb.get());
        }
        // A box and a wheel on the same object must agree on their body.
        for (Ref<Rigidbody> found : {box->attachedRigidbody(), wheel->attachedRigidbody()}) {
            // Tests the first character, so the empty name selects the branch that expects no
            // body.
            if (*c.expected) {
                ASSERT_TRUE(found);
                EXPECT_EQ(found->gameObject().name, c.expected);
            } else {
                EXPECT_FALSE(found);
            }
        }
        Destroy(root.get());
        Steps(1);
    }
}

}  // namespace
