#pragma once
// Roads, intersections, markers and cars for the traffic tests, one physics step per frame.
#include <initializer_list>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/traffic/NpcCarAI.h"
#include "game/play/traffic/TrafficControlPoint.h"
#include "game/play/traffic/TrafficTest.h"
#include "tests/support/EngineFixture.h"

namespace traffictest {

class TrafficFixture : public testing_support::EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    void Steps(int n) { StepFrames(n, kStep); }
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

    // A road of TrafficControlPoints at these world positions.
    static engine::Ref<engine::Spline> Road(const std::string& name, std::initializer_list<engine::Vector3> points) {
        auto o = engine::SceneObject::Create(name);
        int i = 0;
        for (const engine::Vector3& p : points) {
            auto child = engine::SceneObject::Create("Point" + std::to_string(i++));
            child->transform().SetParent(&o->transform(), false);
            child->transform().SetPosition(p);
            child->AddComponent<TrafficControlPoint>();
        }
        auto road = o->AddComponent<engine::Spline>();
        road->Refresh();
        return road;
    }

    // A manager that has started (single set), with the marker template and one car kind.
    engine::Ref<TrafficTest> Manager() {
        auto o = engine::SceneObject::Create("Traffic");
        auto m = o->AddComponent<TrafficTest>();
        m->makeCarPoint = engine::Templates::Load("Traffic/CarMakerPoint");
        m->car = {engine::Templates::Load("Traffic/NpcCar_Red")};
        EXPECT_TRUE(m->makeCarPoint);
        EXPECT_TRUE(m->car[0]);
        Steps(1);
        EXPECT_EQ(TrafficTest::single, m);
        return m;
    }

    // A box on a kinematic body, moved by its transform; a trigger when asked.
    static engine::Ref<engine::SceneObject> Mover(const std::string& name, engine::Vector3 at, engine::Vector3 size,
                                                  bool trigger = false) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetPosition(at);
        auto body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }
};

}  // namespace traffictest
