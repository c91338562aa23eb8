// The traffic car's driver: steering and arrival, road choice, what its rays stop for, pauses
// after hits, fades, the parking car, and its handling of missing roads, links and managers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/play/traffic/NPCDetect.h"
#include "game/play/traffic/NpcCarParkingTrigger.h"
#include "game/play/traffic/TrafficLightControl.h"
#include "tests/game/play/traffic/TrafficKit.h"

using namespace engine;
using traffictest::TrafficFixture;

namespace {

// Steps a traffic car through fixed simulated time and checks the state its driver leaves behind.
// A bare driver, set up by hand, serves the arithmetic of steering, arrival and rays. Cars built
// from the template, with body, colliders and materials, serve hits, fades and pooling, where the
// manager takes a car out of use and later hands the same one out again. Tests that loop over rows
// remove the row's car before the next row starts, so a leftover cannot be hit or counted.
class NpcCarAITest : public TrafficFixture {
protected:
    // A bare driver (no body, no renderers) at the origin facing +z, on its road.
    Ref<NpcCarAI> Driver(const Ref<Spline>& road, LayerMask layers = 0, Vector3 at = {0, 0, 0}) {
        auto o = SceneObject::Create("Npc");
        // The object stays inactive until its road, ray layers and ray origin are set, so the
        // driver is not switched on half configured. Init then runs by hand, after activation, and
        // the caller gets a driver that is ready for its first step.
        o->SetActive(false);
        o->transform().SetPosition(at);
        auto ai = o->AddComponent<NpcCarAI>();
        ai->isParkingNpcAi = false;
        ai->trafficWay = road;
        ai->raycastLayers = layers;
        auto ray = SceneObject::Create("RayOrigin");
        ray->transform().SetParent(&o->transform(), false);
        // Local coordinates: the ray origin sits 0.6 up and 2.3 ahead of the car and travels with
        // it. For a car at z = 0 the rays begin at z = 2.3, which the distances of the obstacles
        // below rely on.
        ray->transform().SetLocalPosition({0, 0.6f, 2.3f});
        ai->rayOrignPosition = ray;
        o->SetActive(true);
        ai->Init();
        return ai;
    }
    static Ref<SceneObject> Block(const std::string& name, Vector3 at, Vector3 size, bool trigger = false,
                                  float yaw = 0) {
        auto o = SceneObject::Create(name);
        o->transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        auto box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }
    // A layer is a bit position and the mask is that bit, so layer 0 gives mask 1. Driver's
    // default mask of 0 has no bit set: its rays find nothing, and the steering tests cannot be
    // disturbed by objects in front.
    static int Default() { return 1 << Layers::NameToLayer("Default"); }
};

TEST_F(NpcCarAITest, TheSteeringDeadZoneIsTwoHundredthsOfTheDistance) {
    struct Case {
        float side;
        int dir;
        bool playerNear;
        float yaw;  // after one step
    };
    for (auto c : {Case{0.19f, 0, false, 0}, Case{-0.19f, 0, false, 0}, Case{0.21f, 1, false, 8},
                   Case{-0.21f, -1, false, -8}, Case{0.21f, 1, true, 0.8f}}) {
        SCOPED_TRACE(c.side);
        auto ai = Driver(Road("Road", {{c.side, 0, 10}, {c.side, 0, 40}}));
        Ref<SceneObject> near;
        if (c.playerNear) {
            // The block stands 50 units behind and is put into the list by hand. Membership of the
            // list is what slows the turn here, from 8 degrees a step to 0.8; the distance to the
            // block plays no part.
            near = Block("Player", {0, 0, -50}, Vector3::one());
            ai->carTargetTriggerCollider.push_back(near->GetComponent<Collider>());
        }
        Steps(1);
        EXPECT_EQ(ai->angleDir, c.dir);
        // 20 x speed 10 x 2 x 0.02 s degrees a step, a tenth of it beside the player's car.
        EXPECT_NEAR(Mathf::DeltaAngle(0, ai->transform().eulerAngles().y), c.yaw, 1e-3f);
        DestroyImmediate(Ref<Object>(&ai->gameObject()));
        if (near) DestroyImmediate(Ref<Object>(near.get()));
    }
}

TEST_F(NpcCarAITest, APointIsPassedWithinOneUnitOrAQuarterUnitAfterTheClosestApproach) {
    struct Case {
        float side;
        float switchDistanceMin, switchDistanceMax;
    };
    // One step moves 0.2 units: the switch comes in the first step past the threshold.
    for (auto c : {Case{1.5f, 1.75f, 1.9f}, Case{0.9f, 0.9f, 1.0f}}) {
        SCOPED_TRACE(c.side);
        auto ai = Driver(Road("Road", {{c.side, 0, 10}, {c.side, 0, 40}}));
        // With steering on, the car would turn towards the point and could arrive within one unit,
        // and the row with 1.5 to the side would no longer exercise the rule for a missed point.
        ai->rotationSpeed = 0;  // straight on, past the point
        float before = 0;
        int steps = 0;
        // 200 steps are 40 units of travel for a point 10 ahead. A switch that fails to come
        // therefore ends the loop, and the assertion below reports it instead of the test hanging.
        while (ai->nowTargetNumber == 0 && steps++ < 200) {
            before = ai->distance;
            Steps(1);
        }
        ASSERT_EQ(ai->nowTargetNumber, 1);
        EXPECT_GT(ai->distance, c.switchDistanceMin - 1e-4f);
        EXPECT_LE(ai->distance, c.switchDistanceMax);
        if (c.side > 1) {
            EXPECT_LE(before, 1.75f) << "not a step earlier";
        }
        // The minimum belongs to one target. Had 1.5 been kept, the next point, some 29 units
        // away, would at once lie more than a quarter unit past the closest approach and be
        // skipped.
        EXPECT_TRUE(std::isinf(ai->minDistance)) << "reset for the new target";
        EXPECT_EQ(ai->nowTargetPosition, Vector3(c.side, 0, 40));
        DestroyImmediate(Ref<Object>(&ai->gameObject()));
    }
}

TEST_F(NpcCarAITest, AMiddleLaneCarTakesStraightHalfTheTimeAndEachTurnAQuarter) {
    auto cube = SceneObject::Create("Cross")->AddComponent<TrafficCube>();
    std::map<std::string, Ref<Spline>> r;
    for (const char* n : {"In", "A", "B", "C"}) r[n] = Road(n, {{0, 0, 0}, {0, 0, 10}});
    auto end = [&](const char* n, RoadData::RoadType t) {
        auto d = SceneObject::Create(n)->AddComponent<RoadData>();
        d->road = r[n];
        d->roadType = t;
        return d;
    };
    // Arriving on Up: straight is Down, the right turn Left, the left turn Right.
    cube->up = {end("In", RoadData::RoadType::IN)};
    cube->down = {end("A", RoadData::RoadType::OUT)};
    cube->left = {end("B", RoadData::RoadType::OUT)};
    cube->right = {end("C", RoadData::RoadType::OUT)};
    const auto offered = cube->ReturnCanUseRoad(r["In"], RoadData::RoadLaneState::middleLane, false);
    // Four entries for three exits fit the straight road being listed twice: an even draw over A,
    // A, B, C gives A 2/4 and B and C 1/4 each. The weighting thus sits in the offered list, and
    // PickRoad needs no knowledge of lanes.
    ASSERT_EQ(offered.size(), 4u);
    // The fixed seed makes the draws repeatable. With 8000 draws the share of A scatters by about
    // 0.006, so the tolerance of 0.03 is wide enough for chance and still far from confusing a
    // quarter with a half.
    Random::InitState(99);
    std::map<std::string, int> picks;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) ++picks[NpcCarAI::PickRoad(offered)->gameObject().name];
    EXPECT_NEAR(picks["A"] / double(draws), 0.5, 0.03);
    EXPECT_NEAR(picks["B"] / double(draws), 0.25, 0.03);
    EXPECT_NEAR(picks["C"] / double(draws), 0.25, 0.03);
    // A crossing may offer nothing; the pick is then an empty reference, which a caller has to
    // test before using it as a road.
    EXPECT_FALSE(NpcCarAI::PickRoad({}));
}

// The trigger's yaw is measured against the car's own heading of 0. At 40 degrees to either side
// the red light counts, at 50 it does not, so the limit lies between them. At 180 the trigger
// belongs to oncoming traffic and is ignored even on red.
TEST_F(NpcCarAITest, ARedLightStopsTheCarOnlyWhenItsTriggerFacesTheCar) {
    struct Case {
        float yaw;  // of the trigger; the car drives along +z
        bool red;
        bool stops;
    };
    for (auto c : {Case{50, true, false}, Case{-50, true, false}, Case{40, true, true}, Case{-40, true, true},
                   Case{0, true, true}, Case{0, false, false}, Case{180, true, false}}) {
        // Packs both inputs into one number so that rows with the same yaw stay apart: yaw 0 gives
        // 1 on red and 0 otherwise, yaw 50 on red gives 501.
        SCOPED_TRACE(c.yaw * 10 + c.red);
        auto lightObject = SceneObject::Create("Light");
        lightObject->SetActive(false);
        auto light = lightObject->AddComponent<TrafficLightControl>();
        // Long phases keep the light on the chosen index for the whole row, which lasts well under
        // a second. A change in the middle would mix the two outcomes.
        light->lightTimes = {100, 100, 100};
        light->currentLightIndex = c.red ? 0 : 1;
        // The box reaches from the ground to y = 3, so rays starting at 0.6 meet it. It stands
        // about 9 units ahead of the ray origin, and a car that does not brake covers some 5.4
        // units in the row, so it is still short of the trigger when its speed is read.
        auto trigger = Block("TrafficLightTrigger", {0, 1.5f, 12}, {6, 3, 1}, true, c.yaw);
        trigger->transform().SetParent(&lightObject->transform(), true);
        lightObject->SetActive(true);
        auto ai = Driver(Road("Road", {{0, 0, 100}, {0, 0, 200}}), Default());
        Steps(2);
        EXPECT_EQ(light->RedLightState(), c.red);
        EXPECT_EQ(ai->hasCarInF, c.stops);
        Seconds(0.5f);
        if (c.stops) {
            EXPECT_EQ(ai->speed, 0) << "from 10 to 0 within half a second";
            const Vector3 at = ai->transform().position();
            Steps(5);
            EXPECT_EQ(ai->transform().position(), at);
        } else {
            EXPECT_EQ(ai->speed, 10);
        }
        DestroyImmediate(Ref<Object>(&ai->gameObject()));
        DestroyImmediate(Ref<Object>(lightObject.get()));
    }
}

// The ray counts what it meets first. The front block at z = 7 stands between the ray origin and
// the wall at z = 14: if its name marks a road surface the way is taken as free, although the wall
// is behind it. A kerb in the same place, or no block at all, leaves the car blocked. The trigger
// row shows that a trigger collider can take the first hit as well.
TEST_F(NpcCarAITest, AFirstHitOnARoadSurfaceHidesWhatLiesBehindIt) {
    struct Case {
        const char* front;  // nullptr: nothing in front of the wall
        bool trigger;
        bool blocked;
    };
    for (auto c : {Case{"Rectangle001", false, false}, Case{"Street_Straight", false, false},
                   Case{"Street_Straight_EnterTrigger", true, false}, Case{"Kerb", false, true},
                   Case{nullptr, false, true}}) {
        SCOPED_TRACE(c.front ? c.front : "nothing");
        auto wall = Block("Wall", {0, 1, 14}, {12, 3, 1});
        Ref<SceneObject> front;
        if (c.front) front = Block(c.front, {0, 1, 7}, {6, 3, 0.5f}, c.trigger);
        auto ai = Driver(Road("Road", {{0, 0, 100}, {0, 0, 200}}), Default());
        Steps(2);
        EXPECT_EQ(ai->hasCarInF, c.blocked);
        DestroyImmediate(Ref<Object>(&ai->gameObject()));
        DestroyImmediate(Ref<Object>(wall.get()));
        if (front) DestroyImmediate(Ref<Object>(front.get()));
    }
}

// Adds a ground plate to the traffic fixture for cars that have a real body. The plate is 1 thick
// and centred at y = -0.5, so its top is exactly y = 0, the height at which roads and cars are
// placed. It reaches 200 units from the origin along x and z.
class DrivingCarTest : public TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        auto ground = SceneObject::Create("Ground");
        ground->layer = Layers::NameToLayer("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    }
    // A car from its template, driving its road from the road's first point.
    Ref<NpcCarAI> TemplateCar(const Ref<Spline>& road, Vector3 at, float yaw = 0) {
        auto o = Instantiate(Templates::Load("Traffic/NpcCar_Red"), at, Quaternion::Euler(0, yaw, 0));
        // The road and the parking flag are set between instantiation and the first step, so the
        // car meets its road when it first runs. A test that needs the rays off sets the mask on
        // the returned car before it steps.
        auto ai = o->GetComponent<NpcCarAI>();
        ai->isParkingNpcAi = false;
        ai->trafficWay = road;
        return ai;
    }
    // Without its body the car stays wherever it is put (the driver would make a kinematic body
    // simulated again).
    static void Hold(const Ref<NpcCarAI>& ai) { DestroyImmediate(Ref<Object>(ai->GetComponent<Rigidbody>().get())); }
};

// Each step a driving car switches its solid colliders back on and makes its body simulated
// again, each of them whether or not the other needs it; its triggers stay as they are, and a
// car that may not drive changes none of them.
TEST_F(DrivingCarTest, ADrivingCarTurnsSolidAndSimulatedAgainEachStep) {
    struct Case {
        bool mayDrive, collidersOff, kinematic;
    };
    for (auto c : {Case{true, true, true}, Case{true, false, true}, Case{true, true, false},
                   Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.mayDrive << c.collidersOff << c.kinematic);
        auto ai = TemplateCar(Road("Road", {{0, 0, 0}, {0, 0, 200}}), {0, 0, 0});
        ai->raycastLayers = 0;
        // Gives the car time to be cleared for driving, which the assertion confirms. Without
        // that, the rows that expect the colliders and body to be restored would fail for the
        // wrong reason.
        Seconds(0.5f);
        ASSERT_TRUE(ai->iscanuse);
        auto solid = ai->GetComponents<Collider>();
        std::erase_if(solid, [](const Ref<Collider>& col) { return col->isTrigger; });
        ASSERT_FALSE(solid.empty());
        auto trigger = ai->gameObject().AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        // Switched off on purpose: if the step turned on every collider instead of the solid ones,
        // this trigger would come back on and be noticed.
        trigger->SetEnabled(false);
        if (c.collidersOff)
            for (auto& col : solid) col->SetEnabled(false);
        auto body = ai->GetComponent<Rigidbody>();
        body->isKinematic = c.kinematic;
        if (!c.mayDrive) {
            ai->iscanuse = false;
            // Dropping the permission alone is not enough, as a pause that has run out gives it
            // back. 100 seconds left keep the car paused through the single step that is checked.
            ai->reBacktime = 100;
        }
        Steps(1);
        for (auto& col : solid) EXPECT_EQ(col->enabled(), c.mayDrive || !c.collidersOff);
        EXPECT_FALSE(trigger->enabled());
        EXPECT_EQ(body->isKinematic, c.kinematic && !c.mayDrive);
        Destroy(&ai->gameObject());
        Steps(1);
    }
}

TEST_F(DrivingCarTest, AHitByThePlayerPausesTheCarThirteenSecondsAndTheGroundNever) {
    auto ai = TemplateCar(Road("Road", {{0, 0, 0}, {0, 0, 200}}), {0, 0, -2});
    // With rays on, the crate would stop the car short and there would be no hit to measure. The
    // mask affects the rays alone; the car still notices the crate through its surroundings.
    ai->raycastLayers = 0;  // it must not brake before the crate
    Seconds(1.5f);
    // Dropped a little, it lands on the ground again while driving: a new contact, no pause.
    ai->transform().SetPosition(ai->transform().position() + Vector3(0, 0.4f, 0));
    Seconds(1);
    EXPECT_TRUE(ai->iscanuse) << "standing and driving on the ground";
    EXPECT_LE(ai->reBacktime, 0);
    auto crate = SceneObject::Create("PlayerCrate");
    crate->layer = Layers::NameToLayer("PlayerCar");
    crate->transform().SetPosition({0, 1, ai->transform().position().z + 8});
    crate->AddComponent<BoxCollider>()->size = {4, 2, 1};
    // Inside the car's surroundings the crate makes it creep at a tenth; it still gets there.
    ASSERT_TRUE(StepUntil([&] { return !ai->iscanuse; }, 10, kStep));
    // The pause starts at 13 s and may already have lost one step of 0.02 s when the loop sees it,
    // hence the tolerance of 0.03.
    EXPECT_NEAR(ai->reBacktime, 13, 0.03f);
    const float hitAt = Time::time();
    Destroy(crate.get());  // out of the way, so nothing hits it again
    ASSERT_TRUE(StepUntil([&] { return ai->iscanuse; }, 20, kStep));
    EXPECT_NEAR(Time::time() - hitAt, 13, 0.05f);
    const float z = ai->transform().position().z;
    Seconds(0.5f);
    // At full speed half a second covers about 5 units, at a tenth only 0.5. More than 2 therefore
    // also shows that the destroyed crate no longer slows the car.
    EXPECT_GT(ai->transform().position().z, z + 2) << "drives on";
}

TEST_F(DrivingCarTest, APlayersCarNearbySlowsTheCarToATenthAndTriggersDoNotCount) {
    auto ai = TemplateCar(Road("Road", {{0, 0, 0}, {0, 0, 400}}), {0, 0, -2});
    ai->raycastLayers = 0;
    Seconds(1);
    // Beside the car, inside its surroundings but clear of its body.
    auto player = Mover("Player", ai->transform().position() + Vector3(1.6f, 1, 4), {1, 1, 1});
    player->layer = Layers::NameToLayer("PlayerCar");
    auto sensor = Mover("PlayerSensor", ai->transform().position() + Vector3(1.6f, 1, 4), {1, 1, 1}, true);
    sensor->layer = Layers::NameToLayer("PlayerCar");
    Steps(2);
    ASSERT_EQ(ai->carTargetTriggerCollider.size(), 1u) << "the trigger is not counted";
    float z = ai->transform().position().z;
    Steps(10);
    // Ten steps of 0.02 s at speed 10 are 2 units, and a tenth of that is 0.2. The same stretch
    // after the player has gone must again give the full 2.
    EXPECT_NEAR(ai->transform().position().z - z, 10 * 0.02f * 10 * 0.1f, 0.02f);
    player->transform().SetPosition({50, 1, 0});
    Steps(2);
    EXPECT_TRUE(ai->carTargetTriggerCollider.empty());
    z = ai->transform().position().z;
    Steps(10);
    EXPECT_NEAR(ai->transform().position().z - z, 10 * 0.02f * 10, 0.05f);
}

TEST_F(DrivingCarTest, APooledCarForgetsThePlayersCarThatWasBesideIt) {
    auto manager = Manager();
    manager->chance = 1;
    manager->maxCars = 1;
    auto road = Road("Road", {{0, 0, 0}, {0, 0, 400}});
    manager->CreatCars({0, 0, 1}, {0, 0, 0}, road->GetControlPoint(1));
    auto ai = manager->carList[0];
    ai->raycastLayers = 0;
    Seconds(1.2f);
    auto player = Mover("Player", ai->transform().position() + Vector3(1.6f, 1, 4), {1, 1, 1});
    player->layer = Layers::NameToLayer("PlayerCar");
    Steps(2);
    ASSERT_EQ(ai->carTargetTriggerCollider.size(), 1u);
    // The player is still beside the car when it is pooled, so its collider is still in the list
    // at that moment. Moving the player away first would empty the list by the normal exit and
    // prove nothing about reuse.
    manager->SetNoActive(Ref<SceneObject>(&ai->gameObject()));
    Steps(2);
    auto far = Road("Far", {{200, 0, 0}, {200, 0, 400}});
    manager->CreatCars({0, 0, 1}, {200, 0, 0}, far->GetControlPoint(1));
    ASSERT_TRUE(ai->gameObject().activeSelf());
    Steps(2);
    EXPECT_TRUE(ai->carTargetTriggerCollider.empty()) << "no exit reaches an inactive car";
    const float z = ai->transform().position().z;
    Steps(10);
    // The threshold separates the two speeds: ten steps give 2 units at full speed and 0.2 with a
    // stale entry in the list. The new road is 200 units away, so the old player cannot enter
    // again.
    EXPECT_GT(ai->transform().position().z - z, 1.5f) << "full speed, not a creep";
}

// The crossing offers one outgoing road, so the choice is certain: on reaching Point1 at z = 20
// the car takes Out and aims at its first point, z = 26. Removing the link from the same point
// then isolates the fallback, in which the car keeps its road and only the target index returns to
// 0.
TEST_F(DrivingCarTest, AtARoadsEndTheCarTakesAnOfferedRoadOrWithoutALinkLogsAndGoesBackToItsFirstPoint) {
    auto in = Road("In", {{0, 0, 0}, {0, 0, 20}});
    auto out = Road("Out", {{0, 0, 26}, {0, 0, 80}});
    auto cube = SceneObject::Create("Cross")->AddComponent<TrafficCube>();
    auto end = SceneObject::Create("End")->AddComponent<RoadData>();
    end->road = out;
    end->roadType = RoadData::RoadType::OUT;
    cube->down = {end};
    auto linked = in->GetControlPoint(1)->gameObject().GetComponent<TrafficControlPoint>();
    linked->trafficCube = cube;

    auto ai = TemplateCar(in, {0, 0, -3});
    ASSERT_TRUE(StepUntil([&] { return ai->trafficWay == out; }, 5, kStep));
    EXPECT_EQ(ai->nowTrafficCube, cube);
    EXPECT_EQ(ai->nowTargetNumber, 0);
    EXPECT_EQ(ai->nowTarget, &out->GetControlPoint(0)->transform());

    // The same road end without its link: the log line, and back to the road's first point.
    DestroyImmediate(Ref<Object>(&ai->gameObject()));
    linked->trafficCube = Ref<TrafficCube>();
    ai = TemplateCar(in, {0, 0, -3});
    ExpectLogLine("Point1 ->> now TrafficCube is Null! -->>In");
    ASSERT_TRUE(StepUntil([&] { return log.Contains("now TrafficCube is Null"); }, 5, kStep));
    EXPECT_EQ(ai->trafficWay, in);
    EXPECT_EQ(ai->nowTargetNumber, 0);
    EXPECT_EQ(ai->nowTarget, &in->GetControlPoint(0)->transform());
    // Long enough to turn round, yet at speed 10 the car covers at most 15 of the 20 units back.
    // It is still heading for the first point when its direction is read.
    Seconds(1.5f);
    EXPECT_LT(Vector3::Dot(ai->transform().forward(), {0, 0, 1}), 0) << "turned back towards the first point";
}

TEST_F(DrivingCarTest, ACarWithoutARoadLogsOnceAndStaysStill) {
    auto ai = TemplateCar(Ref<Spline>(), {0, 0, 0});
    ExpectLogLine("no road (trafficWay), the car stays still");
    Seconds(2);
    // The count is taken after two seconds of steps, so a line written on each step would show up
    // here many times over.
    EXPECT_EQ(log.Count("no road (trafficWay)"), 1);
    EXPECT_LT(Vector3::Distance(ai->transform().position(), {0, 0, 0}), 0.05f);
}

TEST_F(DrivingCarTest, ThrownUpHighTheCarStaysVisibleThenFadesOutAndIsRemovedOnceDown) {
    auto ai = TemplateCar(Road("Road", {{0, 0, 0}, {0, 0, 400}}), {0, 0, -2});
    Seconds(1);
    // With its body the car would fall back to the ground and the time high up would end early.
    // Without it the test decides how long the car stays at y = 3.
    Hold(ai);
    ai->transform().SetPosition({0, 3, 10});
    Seconds(2);
    EXPECT_EQ(ai->bodyAlpha, 1);
    EXPECT_TRUE(ai->inDisappearing);
    EXPECT_NEAR(ai->keeptime, 2, 0.05f);
    EXPECT_TRUE(ai->iscanuse) << "not yet 5 s";
    ai->transform().SetPosition({0, 0, 10});
    // The fade starts from full alpha once the car is down and lasts one second: 0.5 is left after
    // half a second, and the further 0.6 s take it past the end, where the object is destroyed and
    // the reference turns empty.
    Seconds(0.5f);
    ASSERT_TRUE(ai);
    EXPECT_NEAR(ai->bodyAlpha, 0.5f, 0.05f);
    EXPECT_FALSE(ai->bodyMeshRenders[0]->usesSharedMaterial());
    Seconds(0.6f);
    EXPECT_FALSE(ai) << "removed";
}

TEST_F(DrivingCarTest, TimeHighUpAddsUpOverACarsLivesAndPastFiveSecondsItStopsForGood) {
    auto manager = Manager();
    manager->chance = 1;
    auto road = Road("Road", {{0, 0, 0}, {0, 0, 400}});
    manager->CreatCars({0, 0, 1}, {0, 0, 0}, road->GetControlPoint(1));
    auto ai = manager->carList[0];
    Seconds(1);
    Hold(ai);
    ai->transform().SetPosition({0, 3, 10});
    Seconds(3);
    // Pooled while it fades; reuse stops that fade.
    manager->SetNoActive(Ref<SceneObject>(&ai->gameObject()));
    manager->maxCars = 1;
    manager->CreatCars({0, 0, 1}, {0, 0, 0}, road->GetControlPoint(1));
    ASSERT_TRUE(ai->gameObject().activeSelf());
    EXPECT_FALSE(ai->inDisappearing);
    // Longer than the one second a fade takes. If the fade from the earlier life were still
    // running, the car would be gone by now.
    Seconds(2);
    ASSERT_TRUE(ai) << "not removed right after reuse";
    EXPECT_NEAR(ai->keeptime, 3, 0.05f);
    ai->transform().SetPosition({0, 3, 10});
    // The 3 s from the first life were kept through pooling, so 3 + 2.1 passes the limit of 5. The
    // pause set then is over 99000 s, more than a day, and so has no end within a level.
    Seconds(2.1f);
    EXPECT_GT(ai->keeptime, 5);
    EXPECT_FALSE(ai->iscanuse);
    EXPECT_GT(ai->reBacktime, 99000);
}

TEST_F(DrivingCarTest, TippedOverForTenSecondsTheCarGoesBackToThePool) {
    auto manager = Manager();
    // The limit lies between the two tilts. The order matters for the pool count: 45 degrees
    // leaves the pool empty, and only the last row puts a car into it.
    for (float tilt : {45.0f, 60.0f}) {
        SCOPED_TRACE(tilt);
        auto ai = TemplateCar(Road("Road", {{0, 0, 0}, {0, 0, 400}}), {0, 0, 0});
        Hold(ai);  // on its side
        ai->transform().SetPositionAndRotation({0, 1, 0}, Quaternion::Euler(0, 0, tilt));
        ai->maxSpeed = 0;
        ai->speed = 0;
        Seconds(9.9f);
        EXPECT_TRUE(ai->gameObject().activeSelf());
        Seconds(0.3f);
        EXPECT_EQ(ai->gameObject().activeSelf(), tilt < 50);
        EXPECT_EQ(manager->nousecar.size(), tilt < 50 ? 0u : 1u);
        DestroyImmediate(Ref<Object>(&ai->gameObject()));
    }
}

TEST_F(DrivingCarTest, ACarFadesInWithInstancesAndThenSharesItsMaterialsAgain) {
    auto manager = Manager();
    manager->chance = 1;
    auto road = Road("Road", {{0, 0, 0}, {0, 0, 400}});
    manager->CreatCars({0, 0, 1}, {0, 0, 0}, road->GetControlPoint(1));
    auto ai = manager->carList[0];
    // The lists run in parallel: entry i of the saved materials belongs to renderer i, and the end
    // of the fade uses them to give back what was there before.
    ASSERT_EQ(ai->bodyShareMaterial.size(), ai->bodyMeshRenders.size());
    auto body = ai->bodyMeshRenders[0];
    const MaterialPtr shared = ai->bodyShareMaterial[0];
    ASSERT_TRUE(shared);
    Seconds(0.5f);
    EXPECT_NEAR(body->drawnMaterial().GetFloat("_Alpha"), 0.5f, 0.03f);
    // Writing the fade into the shared material would make every car that uses it transparent too;
    // hence the renderer draws with its own instance until the fade ends.
    EXPECT_EQ(shared->GetFloat("_Alpha"), 1) << "the shared material is never faded";
    Seconds(0.6f);
    EXPECT_FALSE(ai->inShowing);
    EXPECT_TRUE(body->usesSharedMaterial());
    EXPECT_EQ(body->sharedMaterial, shared);
    // Saved once: a second fade keeps the first list.
    ai->SetAlphaFrom0To1();
    EXPECT_EQ(ai->bodyShareMaterial[0], shared);
}

TEST_F(DrivingCarTest, ACarPooledInsideAMarkerLeavesItSoTheMarkerSpawnsAgain) {
    auto manager = Manager();
    manager->chance = 1;
    manager->maxCars = 1;
    auto road = Road("Road", {{0, 0, 0}, {0, 0, 40}});
    manager->roads = {road};
    Seconds(0.2f);
    ASSERT_EQ(manager->makeList.size(), 1u);
    auto marker = manager->makeList[0];
    auto camera = Mover("CameraCtrl", {0, 1, 0}, {6, 4, 6}, true);
    Steps(2);
    ASSERT_EQ(manager->carList.size(), 1u);
    auto car = manager->carList[0];
    // The marker counts what is inside it. A car that drove off would lower the count by itself,
    // and the case of a car pooled inside would not arise.
    car->maxSpeed = 0;  // stays in the marker
    car->speed = 0;
    Steps(3);
    EXPECT_GT(marker->bodys, 1);
    camera->transform().SetPosition({0, 1, 300});
    Steps(2);
    EXPECT_FALSE(car->gameObject().activeSelf()) << "the camera left it";
    // The pooled car has to be taken off the count along with the camera. A count left at 1 would
    // make the marker look occupied, and the return of the camera below would bring no car.
    EXPECT_EQ(marker->bodys, 0);
    camera->transform().SetPosition({0, 1, 0});
    Steps(2);
    EXPECT_TRUE(car->gameObject().activeSelf()) << "back from the pool";
}

// The template holds the car and the trigger that starts it under one root. The start position is
// noted before any step, so that standing still can be measured against it.
class ParkingCarTest : public DrivingCarTest {
protected:
    void SetUp() override {
        DrivingCarTest::SetUp();
        root = Instantiate(Templates::Load("Traffic/ParkingNpcCar"));
        ASSERT_TRUE(root);
        car = root->GetComponentInChildren<NpcCarAI>();
        ASSERT_TRUE(car);
        start = car->transform().position();
    }
    Ref<SceneObject> root;
    Ref<NpcCarAI> car;
    Vector3 start;
};

TEST_F(ParkingCarTest, LeftByTheCameraBeforeItsTriggerFiresItFadesOutWithoutEverDriving) {
    auto camera = Mover("CameraCtrl", start, {20, 6, 20}, true);
    Seconds(1);
    EXPECT_FALSE(car->iscanuse);
    // A parked car waits as a paused one with over 9000 s left. The wait does not run out during
    // play, so something else has to start the car.
    EXPECT_GT(car->reBacktime, 9000);
    camera->transform().SetPosition({0, 0, 500});
    Steps(2);
    EXPECT_TRUE(car->inDisappearing);
    Seconds(0.5f);
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->iscanuse);
    EXPECT_LT(Vector3::Distance(car->transform().position(), start), 0.05f);
    Seconds(0.6f);
    EXPECT_FALSE(car) << "removed";
}

TEST_F(ParkingCarTest, ThePlayersCarInItsTriggerStartsItAndAtItsRoadsEndItFadesOut) {
    Seconds(1);
    auto trigger = root->GetComponentInChildren<NpcCarParkingTrigger>();
    ASSERT_TRUE(trigger);
    const std::string layer = std::to_string(Layers::NameToLayer("PlayerCar"));
    auto stranger = Mover("Stranger", trigger->transform().position(), {1, 1, 1});
    Steps(2);
    EXPECT_TRUE(log.Contains("NpcCarParkingTrigger : - > 0  -> root " + layer));
    EXPECT_FALSE(car->iscanuse);
    auto player = Mover("Player", trigger->transform().position(), {1, 1, 1});
    player->layer = Layers::NameToLayer("PlayerCar");
    Steps(2);
    EXPECT_TRUE(log.Contains("NpcCarParkingTrigger : - > " + layer + "  -> root " + layer));
    EXPECT_TRUE(log.Contains("Start Parking Npc Action "));
    EXPECT_TRUE(car->iscanuse);
    player->transform().SetPosition({-60, 1, 0});
    // The car may vanish between two looks, so the empty reference is tested before the field is
    // read. The assertion after the loop then tells a car that is fading from one that has already
    // gone.
    ASSERT_TRUE(StepUntil([&] { return !car || car->inDisappearing; }, 10, kStep));
    ASSERT_TRUE(car);
    EXPECT_GT(car->transform().position().z, 20) << "at the end of its road";
    ASSERT_TRUE(StepUntil([&] { return !car; }, 1.5f, kStep));
}

}  // namespace

namespace {

class NPCDetectTest : public TrafficFixture {};

// One NPC and the foreign object leave in the same steps, and the count must fall from 2 to 1, not
// to 0. The layer is thus checked on the way out as well as on the way in.
TEST_F(NPCDetectTest, CountsOnlyCollidersOnTheNpcLayerInAndOut) {
    auto o = SceneObject::Create("Detect");
    auto box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {10, 4, 10};
    auto detect = o->AddComponent<NPCDetect>();
    auto npcA = Mover("NpcA", {1, 0, 0}, Vector3::one());
    auto npcB = Mover("NpcB", {-1, 0, 0}, Vector3::one());
    auto other = Mover("Other", {0, 0, 2}, Vector3::one());
    npcA->layer = npcB->layer = Layers::NameToLayer("NPC");
    other->layer = Layers::NameToLayer("PlayerCar");
    Steps(2);
    EXPECT_EQ(detect->hasNpc, 2);
    npcA->transform().SetPosition({50, 0, 0});
    other->transform().SetPosition({-50, 0, 0});
    Steps(2);
    EXPECT_EQ(detect->hasNpc, 1);
    npcB->SetActive(false);  // a collider switched off inside leaves too
    Steps(1);
    EXPECT_EQ(detect->hasNpc, 0);
}

}  // namespace
