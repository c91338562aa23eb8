// The world syncs only what moved: every way of moving, turning, scaling or re-parenting a
// transform (or one above it), and every edit of a collider's own fields, reaches the world by
// the next step; nothing else is read again.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace engine;
using physicstest::PhysicsTest;

class SyncTest : public PhysicsTest {
protected:
    // Whether a ray straight down from 10 m above (x, z) hits the collider of that object.
    static bool HitsAt(float x, float z, const std::string& name,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        return Physics::Raycast({x, 10, z}, Vector3::down(), hit, 20, Physics::DefaultRaycastLayers, triggers) &&
               hit.collider->gameObject().name == name;
    }
};

// A fixed box at the origin (a child of "holder", under "root") moved 4 m along x by each path.
TEST_F(SyncTest, EveryWayOfMovingAFixedColliderReachesTheWorld) {
    struct Case {
        const char* name;
        std::function<void(Transform& root, Transform& holder, Transform& box, Transform& other)> move;
    };
    const Quaternion none = Quaternion::identity();
    const Case cases[] = {
        {"SetPosition", [](auto&, auto&, Transform& b, auto&) { b.SetPosition({4, 0, 0}); }},
        {"SetLocalPosition", [](auto&, auto&, Transform& b, auto&) { b.SetLocalPosition({4, 0, 0}); }},
        {"Translate", [](auto&, auto&, Transform& b, auto&) { b.Translate({4, 0, 0}); }},
        {"SetPositionAndRotation", [&](auto&, auto&, Transform& b, auto&) { b.SetPositionAndRotation({4, 0, 0}, none); }},
        {"parent SetPosition", [](auto&, Transform& h, auto&, auto&) { h.SetPosition({4, 0, 0}); }},
        {"parent RotateAround", [](auto&, Transform& h, auto&, auto&) { h.RotateAround({2, 0, 0}, Vector3::up(), 180); }},
        {"grandparent SetLocalPosition", [](Transform& r, auto&, auto&, auto&) { r.SetLocalPosition({4, 0, 0}); }},
        {"SetParent keeping the local pose", [](auto&, auto&, Transform& b, Transform& o) { b.SetParent(&o, false); }},
        {"parent SetParent keeping the local pose",
         [](auto&, Transform& h, auto&, Transform& o) { h.SetParent(&o, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = SceneObject::Create("root");
        auto holder = SceneObject::Create("holder");
        holder->transform().SetParent(&root->transform(), false);
        auto box = SceneObject::Create("box");
        box->transform().SetParent(&holder->transform(), false);
        box->AddComponent<BoxCollider>();
        auto other = SceneObject::Create("other");
        other->transform().SetPosition({4, 0, 0});
        Steps(3);  // settled: nothing queued any more
        ASSERT_TRUE(HitsAt(0, 0, "box"));
        c.move(root->transform(), holder->transform(), box->transform(), other->transform());
        Steps(1);
        EXPECT_TRUE(HitsAt(4, 0, "box"));
        EXPECT_FALSE(HitsAt(0, 0, "box"));
        // And back, a frame later: a change after the world read the last one counts too.
        box->transform().SetPosition(Vector3::zero());
        Steps(1);
        EXPECT_TRUE(HitsAt(0, 0, "box"));
        EXPECT_FALSE(HitsAt(4, 0, "box"));
        DestroyImmediate(root.get());
        DestroyImmediate(other.get());
    }
}

// A long box (9 m along x) at the origin turned a quarter round y, or stretched, by each path.
TEST_F(SyncTest, EveryWayOfTurningOrScalingAFixedColliderReachesTheWorld) {
    struct Case {
        const char* name;
        std::function<void(Transform& holder, Transform& box)> change;
        bool alongX, alongZ;  // where the box reaches afterwards: (4, 0) and (0, 4)
    };
    const Quaternion quarter = Quaternion::Euler({0, 90, 0});
    const Case cases[] = {
        {"SetRotation", [&](auto&, Transform& b) { b.SetRotation(quarter); }, false, true},
        {"SetLocalRotation", [&](auto&, Transform& b) { b.SetLocalRotation(quarter); }, false, true},
        {"SetLocalEulerAngles", [](auto&, Transform& b) { b.SetLocalEulerAngles({0, 90, 0}); }, false, true},
        {"SetEulerAngles", [](auto&, Transform& b) { b.SetEulerAngles({0, 90, 0}); }, false, true},
        {"Rotate in its own space", [](auto&, Transform& b) { b.Rotate({0, 90, 0}); }, false, true},
        {"Rotate in the world", [](auto&, Transform& b) { b.Rotate({0, 90, 0}, Space::World); }, false, true},
        {"Rotate about an axis", [](auto&, Transform& b) { b.Rotate(Vector3::up(), 90); }, false, true},
        {"LookAt", [](auto&, Transform& b) { b.LookAt({1, 0, 0}); }, false, true},
        {"SetForward", [](auto&, Transform& b) { b.SetForward({1, 0, 0}); }, false, true},
        {"parent SetLocalRotation", [&](Transform& h, auto&) { h.SetLocalRotation(quarter); }, false, true},
        {"SetLocalScale", [](auto&, Transform& b) { b.SetLocalScale({0.5f, 1, 1}); }, false, false},
        {"parent SetLocalScale", [](Transform& h, auto&) { h.SetLocalScale({1, 1, 20}); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto holder = SceneObject::Create("holder");
        auto box = SceneObject::Create("box");
        box->transform().SetParent(&holder->transform(), false);
        box->AddComponent<BoxCollider>()->size = {9, 1, 1};
        Steps(3);
        ASSERT_TRUE(HitsAt(4, 0, "box"));
        ASSERT_FALSE(HitsAt(0, 4, "box"));
        c.change(holder->transform(), box->transform());
        Steps(1);
        EXPECT_EQ(HitsAt(4, 0, "box"), c.alongX);
        EXPECT_EQ(HitsAt(0, 4, "box"), c.alongZ);
        EXPECT_TRUE(HitsAt(0, 0, "box"));
        DestroyImmediate(holder.get());
    }
}

// The machinery case: a jib two levels below a moving body, turned by a script every step while
// the body itself moves, by physics (a falling body) or by its script (a kinematic one).
TEST_F(SyncTest, ScriptTurnedChildOfAMovingBodyFollowsBothEveryStep) {
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic body moved by its script" : "dynamic body moved by the world");
        auto vehicle = Box("vehicle", {0, 0, 0}, {2, 0.5f, 2});
        auto rb = vehicle->GetComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = false;
        if (!kinematic) rb->SetVelocity({1.5f, 0, 0});
        auto arm = SceneObject::Create("arm");
        arm->transform().SetParent(&vehicle->transform(), false);
        arm->transform().SetLocalPosition({0, 2, 0});
        auto jib = SceneObject::Create("jib");
        jib->transform().SetParent(&arm->transform(), false);
        jib->transform().SetLocalPosition({0, 0, 3});
        jib->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
        for (int step = 0; step < 12; ++step) {
            SCOPED_TRACE(step);
            arm->transform().SetLocalRotation(Quaternion::Euler({0, 30.0f * static_cast<float>(step), 0}));
            if (kinematic) vehicle->transform().SetPosition({0.03f * static_cast<float>(step), 0, 0});
            Steps(1);
            // The ray goes where the jib is after the step's write-back.
            Vector3 at = jib->transform().position();
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 10, 0), Vector3::down(), hit, 20));
            EXPECT_EQ(hit.collider->gameObject().name, "jib");
            EXPECT_NEAR(hit.point.y, at.y + 0.3f, 1e-3f);
        }
        EXPECT_GT(vehicle->transform().position().x, 0.3f);  // it did move
        DestroyImmediate(vehicle.get());
    }
}

// Fields written straight on a collider, or its object's layer, reach the world with no
// transform change at all.
TEST_F(SyncTest, EditedColliderFieldsReachTheWorldWithoutATransformChange) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> make, edit;
        bool before, after;  // whether the probe at (3, 0) hits, ignoring triggers, on layer 0 only
    };
    const Case cases[] = {
        {"box size", [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         [](SceneObject& o) { o.GetComponent<BoxCollider>()->size = {7, 1, 1}; }, false, true},
        {"box center", [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         [](SceneObject& o) { o.GetComponent<BoxCollider>()->center = {3, 0, 0}; }, false, true},
        {"sphere radius", [](SceneObject& o) { o.AddComponent<SphereCollider>()->radius = 1; },
         [](SceneObject& o) { o.GetComponent<SphereCollider>()->radius = 3.5f; }, false, true},
        {"capsule height",
         [](SceneObject& o) {
             auto c = o.AddComponent<CapsuleCollider>();
             c->direction = 0;
             c->height = 2;
         },
         [](SceneObject& o) { o.GetComponent<CapsuleCollider>()->height = 8; }, false, true},
        {"trigger flag", [](SceneObject& o) { o.AddComponent<BoxCollider>()->size = {7, 1, 1}; },
         [](SceneObject& o) { o.GetComponent<BoxCollider>()->isTrigger = true; }, true, false},
        {"object layer", [](SceneObject& o) { o.AddComponent<BoxCollider>()->size = {7, 1, 1}; },
         [](SceneObject& o) { o.layer = 9; }, true, false},
    };
    auto probe = [] {
        RaycastHit hit;
        return Physics::Raycast({3, 10, 0}, Vector3::down(), hit, 20, 1 << 0, QueryTriggerInteraction::Ignore);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = SceneObject::Create("shape");
        c.make(*o);
        Steps(3);
        EXPECT_EQ(probe(), c.before);
        c.edit(*o);
        Steps(1);
        EXPECT_EQ(probe(), c.after);
        DestroyImmediate(o.get());
    }
}

// A dynamic box resting on a fixed shelf falls when the shelf is moved away, and lands on it
// where it is put back: the moved fixed collider wakes what rests on it, where it was and is.
TEST_F(SyncTest, MovingAFixedColliderWakesAndCarriesWhatRestsOnIt) {
    auto shelf = Box("shelf", {0, 0, 0}, {4, 1, 4}, false);
    auto crate = Box("crate", {0, 1.2f, 0});
    Steps(150);
    ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    const float resting = crate->transform().position().y;
    EXPECT_NEAR(resting, 1.0f, 0.05f);
    shelf->transform().SetPosition({0, -3, 0});
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, -2.0f, 0.05f);
}

// A fixed collider's object put on another layer, with no other change, collides as that layer
// does: a crate resting on it falls through once the layers ignore each other, and stays where
// they still meet.
TEST_F(SyncTest, AFixedCollidersNewLayerDecidesWhatRestsOnIt) {
    Physics::IgnoreLayerCollision(0, 9);
    struct Case {
        int layer;
        bool falls;
    };
    for (auto c : {Case{9, true}, Case{8, false}}) {
        SCOPED_TRACE(c.layer);
        auto shelf = Box("shelf", {0, 0, 0}, {4, 1, 4}, false);
        auto crate = Box("crate", {0, 1.2f, 0});
        Steps(150);
        ASSERT_NEAR(crate->transform().position().y, 1.0f, 0.05f);
        shelf->layer = c.layer;
        Steps(100);
        EXPECT_EQ(crate->transform().position().y < -1, c.falls);
        DestroyImmediate(shelf.get());
        DestroyImmediate(crate.get());
    }
    Physics::IgnoreLayerCollision(0, 9, false);
}

// Objects moved and then destroyed in the same frame, or whose parent is, leave nothing behind
// that the next step would read.
TEST_F(SyncTest, MovedThenDestroyedObjectsAreSafe) {
    auto parent = SceneObject::Create("parent");
    auto child = SceneObject::Create("child");
    child->transform().SetParent(&parent->transform(), false);
    child->AddComponent<BoxCollider>();
    auto lone = SceneObject::Create("lone");
    lone->AddComponent<SphereCollider>();
    Steps(2);
    child->transform().SetPosition({1, 0, 0});
    parent->transform().SetPosition({2, 0, 0});
    lone->transform().SetPosition({-3, 0, 0});
    Destroy(parent.get());
    Destroy(lone.get());
    Steps(2);
    EXPECT_FALSE(Physics::Raycast({3, 10, 0}, Vector3::down(), 20));
    EXPECT_FALSE(Physics::Raycast({-3, 10, 0}, Vector3::down(), 20));
    EXPECT_EQ(physics().colliderCount(), 0);
}

}  // namespace
