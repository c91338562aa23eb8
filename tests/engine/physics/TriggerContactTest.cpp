// Trigger overlaps and contacts: enter, stay and exit per collider pair, to both sides, once
// per step however many points touch, and exits when a collider inside goes away.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using physicstest::Hits;

namespace {

// Destroys whatever enters its trigger.
class Eater : public Component {
    ENGINE_COMPONENT(Eater, Component)
protected:
    void OnTriggerEnter(Collider& other) override { Destroy(&other.gameObject()); }
};
ENGINE_REGISTER(Eater) {}  // made in code only: no fields or methods

// Hears enters only: stay reports need not reach its side.
class EnterOnly : public Component {
    ENGINE_COMPONENT(EnterOnly, Component)
public:
    int enters = 0;
protected:
    void OnTriggerEnter(Collider&) override { ++enters; }
};
ENGINE_REGISTER(EnterOnly) {}

// On its first stay, gives the other side a listener of its own.
class ListenerGiver : public Component {
    ENGINE_COMPONENT(ListenerGiver, Component)
protected:
    void OnTriggerStay(Collider& other) override {
        if (!other.gameObject().GetComponent<Hits>()) other.gameObject().AddComponent<Hits>();
    }
};
ENGINE_REGISTER(ListenerGiver) {}

class TriggerContactTest : public physicstest::PhysicsTest {
protected:
    // A static trigger box 2 wide centred at x = 5, and a body sliding through it along x.
    Ref<SceneObject> Zone(Vector3 at = {5, 0, 0}, Vector3 size = {2, 2, 2}) {
        auto zone = Box("zone", at, size, false, true);
        zone->AddComponent<Hits>();
        return zone;
    }
    Ref<SceneObject> Slider(float speed) {
        auto car = Box("car", {0, 0, 0}, {1, 1, 1});
        auto rb = car->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity({speed, 0, 0});
        car->AddComponent<Hits>();
        return car;
    }
};

TEST_F(TriggerContactTest, BodyCrossingATriggerEntersStaysAndExitsOnBothSides) {
    auto zone = Zone();
    auto car = Slider(5);  // 0.1 per step: overlaps while |x - 5| < 1.5, i.e. about 30 steps
    Steps(100);
    for (auto* h : {zone->GetComponent<Hits>().get(), car->GetComponent<Hits>().get()}) {
        EXPECT_EQ(h->triggerEnter, 1);
        EXPECT_EQ(h->triggerExit, 1);
        EXPECT_NEAR(h->triggerStay, 28, 2);
        EXPECT_EQ(h->collisionEnter, 0);
    }
    EXPECT_EQ(zone->GetComponent<Hits>()->log, (std::vector<std::string>{"TE:car", "TX:car"}));
    EXPECT_EQ(car->GetComponent<Hits>()->log, (std::vector<std::string>{"TE:zone", "TX:zone"}));
}

TEST_F(TriggerContactTest, BodyWithTwoCollidersInsideCountsEachPairOnce) {
    auto zone = Zone({0, 0, 0}, {6, 6, 6});
    auto car = Slider(0);
    auto second = SceneObject::Create("second");
    second->transform().SetParent(&car->transform(), false);
    second->transform().SetLocalPosition({1.5f, 0, 0});
    second->AddComponent<BoxCollider>();
    Steps(10);
    auto zh = zone->GetComponent<Hits>();
    EXPECT_EQ(zh->triggerEnter, 2);  // one per collider of the body
    EXPECT_EQ(zh->triggerStay, 2 * 9);
    // The body's object hears both, through its rigid body.
    EXPECT_EQ(car->GetComponent<Hits>()->triggerEnter, 2);
}

// Stay reports go only to sides with a stay handler, but every such side hears each one: a
// listener on one side only, on the body's object only, or given to B by A's handler in the
// same report.
TEST_F(TriggerContactTest, StaysReachEveryListenerWhereverItSits) {
    enum class Listener { Zone, Car, CarBodyOnly, GivenByZone };
    for (Listener where : {Listener::Zone, Listener::Car, Listener::CarBodyOnly, Listener::GivenByZone}) {
        SCOPED_TRACE(static_cast<int>(where));
        auto zone = Box("zone", {0, 0, 0}, {6, 6, 6}, false, true);
        auto car = SceneObject::Create("car");
        auto rb = car->AddComponent<Rigidbody>();
        rb->useGravity = false;
        // The collider on a part below the body, so the body's object is another object.
        auto part = SceneObject::Create("part");
        part->transform().SetParent(&car->transform(), false);
        part->AddComponent<BoxCollider>();
        zone->AddComponent<EnterOnly>();
        part->AddComponent<EnterOnly>();
        Ref<SceneObject> listening;
        switch (where) {
            case Listener::Zone: listening = zone; break;
            case Listener::Car: listening = part; break;
            case Listener::CarBodyOnly: listening = car; break;
            case Listener::GivenByZone:
                zone->AddComponent<ListenerGiver>();
                listening = part;
                break;
        }
        if (where != Listener::GivenByZone) listening->AddComponent<Hits>();
        Steps(10);
        auto hits = listening->GetComponent<Hits>();
        ASSERT_TRUE(hits);
        EXPECT_EQ(hits->triggerStay, 9) << "every step after the enter";
        EXPECT_EQ(zone->GetComponent<EnterOnly>()->enters, 1);
        EXPECT_EQ(part->GetComponent<EnterOnly>()->enters, 1);
        Destroy(zone.get());
        Destroy(car.get());
        Steps(1);
    }
}

TEST_F(TriggerContactTest, TriggerAgainstTrigger) {
    auto zone = Zone();
    auto car = Slider(5);
    car->GetComponent<BoxCollider>()->isTrigger = true;
    Steps(100);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerEnter, 1);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerExit, 1);
    EXPECT_EQ(car->GetComponent<Hits>()->triggerEnter, 1);
    EXPECT_GT(car->GetComponent<Hits>()->triggerStay, 20);
}

TEST_F(TriggerContactTest, StaticCollidersInsideAStaticTriggerReportNothing) {
    auto zone = Zone({0, 0, 0});
    auto wall = Box("wall", {0, 0, 0}, {1, 1, 1}, false);
    wall->AddComponent<Hits>();
    Steps(10);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerEnter, 0);
    EXPECT_EQ(wall->GetComponent<Hits>()->triggerEnter, 0);
}

TEST_F(TriggerContactTest, ZeroScaleTriggerGrowingAroundABodyEntersOnce) {
    auto zone = Zone({0, 0, 0});
    zone->transform().SetLocalScale({0, 0, 0});
    auto car = Slider(0);
    Steps(10);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerEnter, 0);
    zone->transform().SetLocalScale({1, 1, 1});
    Steps(1);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerEnter, 1);
    EXPECT_EQ(car->GetComponent<Hits>()->triggerEnter, 1);
    Steps(5);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerEnter, 1);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerStay, 5);
    // Shrinking back to nothing is an exit.
    zone->transform().SetLocalScale({0, 1, 1});
    Steps(1);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerExit, 1);
}

TEST_F(TriggerContactTest, DestroyedColliderInsideATriggerExits) {
    auto zone = Zone({0, 0, 0});
    auto car = Slider(0);
    Steps(3);
    ASSERT_EQ(zone->GetComponent<Hits>()->triggerEnter, 1);
    Destroy(car.get());
    StepFrames(1, 0);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerExit, 1);
    EXPECT_EQ(zone->GetComponent<Hits>()->log.back(), "TX:car");
    Steps(5);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerExit, 1);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerStay, 2);
}

TEST_F(TriggerContactTest, DisabledColliderOrObjectInsideATriggerExitsAndReentersWhenBack) {
    auto zone = Zone({0, 0, 0});
    auto car = Slider(0);
    Steps(3);
    car->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerExit, 1);
    Steps(3);
    car->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerEnter, 2);
    car->SetActive(false);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerExit, 2);
    // The deactivated object hears nothing.
    EXPECT_EQ(car->GetComponent<Hits>()->triggerExit, 1);
}

TEST_F(TriggerContactTest, DestroyingTheTriggerTellsTheBodyInside) {
    auto zone = Zone({0, 0, 0});
    auto car = Slider(0);
    Steps(3);
    Destroy(zone.get());
    StepFrames(1, 0);
    EXPECT_EQ(car->GetComponent<Hits>()->triggerExit, 1);
}

TEST_F(TriggerContactTest, ACallbackMayDestroyWhatItTouches) {
    auto zone = Zone({0, 0, 0});
    zone->AddComponent<Eater>();
    for (int i = 0; i < 3; ++i) Slider(0)->transform().SetPosition({0.1f * i, 0, 0});
    Steps(3);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerEnter, 3);
    EXPECT_EQ(zone->GetComponent<Hits>()->triggerExit, 3);
    EXPECT_FALSE(SceneObject::Find("car"));
}

TEST_F(TriggerContactTest, FallingBoxReportsOneContactEnterHoweverManyPoints) {
    auto ground = Ground();
    ground->AddComponent<Hits>();
    auto box = Box("box", {0, 2, 0});
    box->AddComponent<Hits>();
    Steps(100);
    auto bh = box->GetComponent<Hits>();
    EXPECT_EQ(bh->collisionEnter, 1);
    EXPECT_EQ(ground->GetComponent<Hits>()->collisionEnter, 1);
    EXPECT_GT(bh->collisionStay, 50);
    EXPECT_EQ(bh->collisionExit, 0);
    EXPECT_GE(bh->lastCollision.contactCount(), 3);  // a face resting on the ground
    EXPECT_EQ(bh->lastCollision.gameObject->name, "Ground");
    EXPECT_FALSE(bh->lastCollision.rigidbody);
    EXPECT_NEAR(bh->lastCollision.GetContact(0).normal.y, 1, 1e-3f);
    EXPECT_EQ(ground->GetComponent<Hits>()->lastCollision.rigidbody, box->GetComponent<Rigidbody>());
    EXPECT_NEAR(ground->GetComponent<Hits>()->lastCollision.GetContact(0).normal.y, -1, 1e-3f);
    // Lifted off, it leaves.
    box->transform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(bh->collisionExit, 1);
    EXPECT_EQ(bh->log, (std::vector<std::string>{"CE:Ground", "CX:Ground"}));
}

TEST_F(TriggerContactTest, ContactNamesThePartThatTouches) {
    Ground();
    auto body = Box("body", {0, 3, 0});
    body->GetComponent<BoxCollider>()->center = {0, 2, 0};  // high up: never touches
    auto foot = SceneObject::Create("foot");
    foot->transform().SetParent(&body->transform(), false);
    foot->AddComponent<BoxCollider>();
    auto hits = body->AddComponent<Hits>();
    Steps(150);
    ASSERT_EQ(hits->collisionEnter, 1);
    ASSERT_GE(hits->lastCollision.contactCount(), 1);
    EXPECT_EQ(hits->lastCollision.GetContact(0).thisCollider->gameObject().name, "foot");
    EXPECT_EQ(hits->log, (std::vector<std::string>{"CE:Ground"}));
}

// A trigger riding a kinematic body beside a fixed box or a still trigger, 1 wide at the origin:
// overlapping it touches, face on face touches, and any gap does not.
TEST_F(TriggerContactTest, RidingTriggerTouchesUpToTheFaceAndNoFurther) {
    struct Case {
        bool otherIsTrigger;
        float gap;  // between the rider's near face and the other's face; below 0 they overlap
        bool touching;
    };
    for (auto c : {Case{false, -0.3f, true}, Case{false, -1e-3f, true}, Case{false, 0, true},
                   Case{false, 1e-3f, false}, Case{false, 0.2f, false}, Case{true, -0.3f, true},
                   Case{true, 0, true}, Case{true, 1e-3f, false}}) {
        SCOPED_TRACE(testing::Message() << "trigger " << c.otherIsTrigger << " gap " << c.gap);
        auto other = Box("other", {0, 0, 0}, {1, 1, 1}, false, c.otherIsTrigger);
        auto rider = Box("rider", {1 + c.gap, 0, 0}, {1, 1, 1}, true, true);
        rider->GetComponent<Rigidbody>()->isKinematic = true;
        auto hits = rider->AddComponent<Hits>();
        Steps(3);
        EXPECT_EQ(hits->triggerEnter, c.touching ? 1 : 0);
        EXPECT_EQ(hits->triggerStay, c.touching ? 2 : 0);
        Destroy(other.get());
        Destroy(rider.get());
        Steps(1);
    }
}

// Backing off into a small gap is an exit in the step it happens, though the pair's points from
// the overlap are still kept (within their breaking distance) at a distance above zero.
TEST_F(TriggerContactTest, RidingTriggerBackingOffLeavesAtOnce) {
    for (bool otherIsTrigger : {false, true}) {
        SCOPED_TRACE(otherIsTrigger);
        auto other = Box("other", {0, 0, 0}, {1, 1, 1}, false, otherIsTrigger);
        auto rider = Box("rider", {0.9f, 0, 0}, {1, 1, 1}, true, true);
        rider->GetComponent<Rigidbody>()->isKinematic = true;
        auto hits = rider->AddComponent<Hits>();
        Steps(3);
        ASSERT_EQ(hits->triggerEnter, 1);
        rider->transform().SetPosition({1.005f, 0, 0});
        Steps(1);
        EXPECT_EQ(hits->triggerExit, 1);
        EXPECT_EQ(hits->triggerStay, 2);
        rider->transform().SetPosition({0.95f, 0, 0});
        Steps(1);
        EXPECT_EQ(hits->triggerEnter, 2);
        Destroy(other.get());
        Destroy(rider.get());
        Steps(1);
    }
}

TEST_F(TriggerContactTest, TwoBodiesCollideAndEachReportsTheOther) {
    auto a = Box("a", {0, 0, 0});
    auto b = Box("b", {3, 0, 0});
    for (auto& o : {a, b}) o->GetComponent<Rigidbody>()->useGravity = false;
    a->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    auto ha = a->AddComponent<Hits>();
    Steps(40);
    EXPECT_EQ(ha->collisionEnter, 1);
    EXPECT_EQ(ha->lastCollision.gameObject, b);
    // Seen from a, the other came at it at -4 (b stood, a moved at +4).
    EXPECT_NEAR(ha->enterCollision.relativeVelocity.x, -4, 1e-3f);
    EXPECT_GT(ha->enterCollision.impulse.magnitude(), 0);
    EXPECT_GT(b->GetComponent<Rigidbody>()->velocity().x, 0.5f);
}

}  // namespace
