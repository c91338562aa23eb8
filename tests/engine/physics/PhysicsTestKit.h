/*
 * Records the physics callbacks an object receives, and gives tests a fixture that builds boxes
 * and advances time by whole physics steps. A test places objects with the builders, adds the
 * recorder to the side it wants to watch, steps the world, then reads the counters and the log.
 * The recorder has to be attached before the step whose events matter.
 */
#pragma once
// Builders and a recording component shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace physicstest {

// Counts the physics callbacks its object receives and remembers the other side of each.
class Hits : public engine::Component {
    ENGINE_COMPONENT(Hits, engine::Component)
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    std::vector<std::string> log;  // "TE:other", "CE:other" ...
    // Enter sets both, stay refreshes only lastCollision and exit touches neither, so
    // enterCollision keeps the values of the latest first touch.
    engine::Collision lastCollision, enterCollision;

protected:
    void OnTriggerEnter(engine::Collider& o) override {
        ++triggerEnter;
        log.push_back("TE:" + o.gameObject().name);
    }
    // Stays are counted but not logged, so a test can compare the whole log with a short exact
    // list.
    void OnTriggerStay(engine::Collider& o) override { ++triggerStay; }
    void OnTriggerExit(engine::Collider& o) override {
        ++triggerExit;
        log.push_back("TX:" + o.gameObject().name);
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        ++collisionEnter;
        lastCollision = enterCollision = c;
        log.push_back("CE:" + c.collider->gameObject().name);
    }
    void OnCollisionStay(const engine::Collision& c) override {
        ++collisionStay;
        lastCollision = c;
    }
    void OnCollisionExit(const engine::Collision& c) override {
        ++collisionExit;
        log.push_back("CX:" + c.collider->gameObject().name);
    }
};

class PhysicsTest : public testing_support::EngineFixture {
protected:
    PhysicsTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}

    // Seconds per frame: a body at speed 5 moves 5 * 0.02 = 0.1 a step.
    static constexpr float kStep = 0.02f;
    // Frames of exactly one physics step each.
    void Steps(int n) { StepFrames(n, kStep); }
    engine::PhysicsSystem& physics() { return *engine::PhysicsSystem::Find(); }

    engine::Ref<engine::SceneObject> Ground(float top = 0) {
        auto g = engine::SceneObject::Create("Ground");
        // The slab is 1 thick, so its centre sits half a unit below the wanted surface: top = 0
        // puts it at -0.5.
        g->transform().SetPosition({0, top - 0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
        return g;
    }
    engine::Ref<engine::SceneObject> Box(const std::string& name, engine::Vector3 at, engine::Vector3 size = {1, 1, 1},
                                         bool body = true, bool trigger = false) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetPosition(at);
        auto box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        if (body) o->AddComponent<engine::Rigidbody>();
        return o;
    }
};

}  // namespace physicstest
