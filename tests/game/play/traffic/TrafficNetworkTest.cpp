// The traffic network: spawn markers along the roads, the markers' count of colliders, spawning
// and the first-in, first-out pool, route choice at intersections, the light and the barrier pole.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/play/traffic/StopPole.h"
#include "game/play/traffic/TrafficLightControl.h"
#include "tests/game/play/traffic/TrafficKit.h"

using namespace engine;
using traffictest::TrafficFixture;

namespace {

// Builds small worlds of roads, markers, cars and junctions, steps them in 0.02 s frames and
// checks the state the traffic classes leave behind. Markers come from the manager's road list,
// and a collider named CameraCtrl entering an open, empty marker makes the manager place a car,
// new or from its pool. Later fixtures drive those stages separately: SpawnTest calls CreatCars
// directly, RouteTest queries a junction without any manager, and the light and pole tests need
// only time. Many tests fill lists before the first frame, because the components read or tidy
// them at start.
class TrafficNetworkTest : public TrafficFixture {};

TEST_F(TrafficNetworkTest, MarkersEveryThirtyUnitsNeverWithinThirtyOfASegmentsEndAndOnlyLowDown) {
    struct Case {
        const char* what;
        Vector3 to;                   // from the origin, or from `from` below
        Vector3 from;
        std::vector<float> atAlong;   // distances along the segment
    };
    // A marker needs more than 30 units left ahead of it: at 60 units the candidate at 30 has
    // exactly 30 left and is dropped, at 61 it has 31 and stays. Height filters the rest. The
    // rising road passes 0, 0.6 and 1.2 at its candidates and keeps the first; the falling one
    // passes 1, 0.7 and 0.4 and keeps the last, so the limit lies between 0.4 and 0.6.
    const std::vector<Case> cases = {
        {"30 units", {30, 0, 0}, {}, {}},
        {"31 units", {31, 0, 0}, {}, {0}},
        {"60 units", {0, 0, 60}, {}, {0}},
        {"61 units", {0, 0, 61}, {}, {0, 30}},
        {"rising 0 to 2 over 100", {100, 2, 0}, {}, {0}},
        {"falling 1 to 0: the walk goes on past high points", {100, 0, 0}, {0, 1, 0}, {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Manager();
        // The extra 5-unit segment is too short for a marker, so it adds nothing to the count. It
        // makes point 1 a middle point, which tells a marker aimed at its segment's end from one
        // aimed at the road's end.
        auto road = Road("Road", {c.from, c.to, c.to + Vector3(0, 0, 5)});
        m->roads = {road};
        // Called directly because Manager() has run a single frame, and the manager's own laying
        // of markers comes a tenth of a second later.
        m->MakeCreatCarPoint();
        const Vector3 d = (c.to - c.from).normalized();
        ASSERT_EQ(m->makeList.size(), c.atAlong.size());
        for (size_t i = 0; i < c.atAlong.size(); ++i) {
            auto& marker = *m->makeList[i];
            EXPECT_LT(Vector3::Distance(marker.transform().position(), c.from + d * c.atAlong[i]), 1e-3f);
            EXPECT_EQ(marker.gameObject().name, std::to_string(i));
            EXPECT_EQ(marker.transform().parent()->gameObject().name, "CarPoints");
            EXPECT_LT(Vector3::Distance(marker.forwd, d), 1e-5f);
            EXPECT_LT(Vector3::Angle(marker.transform().forward(), d), 0.01f);
            EXPECT_EQ(marker.target, road->GetControlPoint(1)) << "heads for the segment's far point";
        }
        // Each pass calls Manager(), which expects the newest manager to be TrafficTest::single,
        // so the old one and its road go at once and not at the end of a frame.
        DestroyImmediate(Ref<Object>(&m->gameObject()));
        DestroyImmediate(Ref<Object>(&road->gameObject()));
    }
}

TEST_F(TrafficNetworkTest, MarkerNamesRunOnOverEveryRoadAndPointButTheLast) {
    auto m = Manager();
    auto a = Road("A", {{0, 0, 0}, {0, 0, 61}, {40, 0, 61}});  // 2 markers, then 1
    auto b = Road("B", {{100, 0, 0}, {100, 0, 31}});            // 1
    m->roads = {a, b};
    m->Init();
    ASSERT_EQ(m->makeList.size(), 4u);
    // Number 2 is the first marker of A's second segment, 40 units long, so its target moves on to
    // point 2. Numbering does not restart there or at road B, so a marker's name stays equal to
    // its index in makeList, the number CreatPoliceCar takes.
    EXPECT_EQ(m->makeList[2]->target, a->GetControlPoint(2));
    EXPECT_EQ(m->makeList[3]->target, b->GetControlPoint(1));
    EXPECT_EQ(m->makeList[3]->gameObject().name, "3");
    EXPECT_EQ(m->makeList[3]->transform().position(), Vector3(100, 0, 0));
}

TEST_F(TrafficNetworkTest, TheManagerLaysItsMarkersATenthOfASecondAfterItsFirstFrame) {
    auto o = SceneObject::Create("Traffic");
    // Kept inactive while the lists are filled, since the crossings are named during the first
    // frame and would be missed if added after it.
    o->SetActive(false);
    auto m = o->AddComponent<TrafficTest>();
    m->makeCarPoint = Templates::Load("Traffic/CarMakerPoint");
    m->roads = {Road("A", {{0, 0, 0}, {0, 0, 40}})};
    auto cross = SceneObject::Create("Cross")->AddComponent<TrafficCube>();
    m->trafficCubes = {Ref<TrafficCube>(), cross};
    o->SetActive(true);
    Steps(1);
    EXPECT_EQ(TrafficTest::single, m);
    EXPECT_EQ(cross->gameObject().name, "Cross1") << "named by its place in the list; the empty entry is skipped";
    // Five frames have now run, 0.08 s past the first one, so nothing is laid yet. Two more bring
    // it to 0.12 s, beyond the tenth of a second, and the 40-unit road gets its one marker.
    Steps(4);
    EXPECT_TRUE(m->makeList.empty());
    Steps(2);
    EXPECT_EQ(m->makeList.size(), 1u);
}

// Starts with one open marker at the origin and a chance of 1, so no random draw can stop a spawn
// and a missing car must be due to the marker's own rules.
class MarkerTest : public TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        manager = Manager();
        manager->chance = 1;
        road = Road("Road", {{0, 0, 0}, {0, 0, 40}});
        manager->roads = {road};
        Seconds(0.2f);  // the manager's own Init lays them
        ASSERT_EQ(manager->makeList.size(), 1u);
        marker = manager->makeList[0];
    }
    Ref<TrafficTest> manager;
    Ref<Spline> road;
    Ref<CarMakerPoint> marker;
};

TEST_F(MarkerTest, CountsWhatIsInsideAndSpawnsOnlyWhenTheCameraFindsItEmpty) {
    auto a = Mover("Crate", {0, 0.5f, 0}, Vector3::one());
    auto b = Mover("Barrel", {0, 0.5f, 0}, Vector3::one());
    Steps(2);
    EXPECT_EQ(marker->bodys, 2);
    b->transform().SetPosition({50, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(marker->bodys, 1);

    // The camera's trigger is counted like the crate, hence 2. The marker must therefore judge
    // emptiness by what was inside apart from the camera.
    auto camera = Mover("CameraCtrl", {0, 0.5f, 0}, {4, 4, 4}, true);
    Steps(2);
    EXPECT_EQ(marker->bodys, 2);
    EXPECT_TRUE(manager->carList.empty()) << "something else was inside";

    // The camera leaves along with the crate so that its return is a fresh entry into a marker
    // whose count has gone back to 0.
    camera->transform().SetPosition({0, 0.5f, 80});
    a->transform().SetPosition({50, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(marker->bodys, 0);
    camera->transform().SetPosition({0, 0.5f, 0});
    Steps(1);
    ASSERT_EQ(manager->carList.size(), 1u);
    EXPECT_EQ(manager->carList[0]->trafficWay, road);
}

TEST_F(MarkerTest, OnlyTheCameraRigSpawnsAndAClosedMarkerNeitherSpawnsNorCounts) {
    Mover("CameraCtrl2", {0, 0.5f, 0}, {4, 4, 4}, true);
    Steps(2);
    EXPECT_EQ(marker->bodys, 1);
    EXPECT_TRUE(manager->carList.empty()) << "a collider named otherwise does not spawn";

    auto second = Road("Second", {{20, 0, 0}, {20, 0, 40}});
    manager->roads = {road, second};
    // Rebuilding replaces the contents of makeList, so from here the test reads makeList[1] and no
    // longer uses the fixture's marker, which came from the first set.
    manager->MakeCreatCarPoint();  // the whole set again, in place of the first
    ASSERT_EQ(manager->makeList.size(), 2u);
    EXPECT_EQ(manager->makeList[1]->target, second->GetControlPoint(1));
    manager->CreatPoliceCar(1);
    EXPECT_FALSE(manager->makeList[1]->iscanmake);
    auto camera = Mover("CameraCtrl", {20, 0.5f, 0}, {4, 4, 4}, true);
    Steps(2);
    EXPECT_EQ(manager->makeList[1]->bodys, 0);
    EXPECT_TRUE(manager->carList.empty());
    // The closed marker ignored the entry, so its count is still 0 when the camera leaves.
    // Subtracting on that exit would give -1, and a later count could then read as empty with
    // something inside.
    camera->transform().SetPosition({20, 0.5f, 300});
    Steps(2);
    EXPECT_EQ(manager->makeList[1]->bodys, 0) << "a leave it never counted takes it no lower";
}

TEST_F(MarkerTest, UnknownMarkerNumbersAreLoggedAndSkipped) {
    // With one marker the only valid number is 0, so these are one below the range, the first past
    // its end and one far beyond. The log is cleared on each pass so that an earlier message
    // cannot satisfy the check.
    for (int id : {-1, 1, 7}) {
        SCOPED_TRACE(id);
        log.Clear();
        manager->CreatPoliceCar(id);
        EXPECT_TRUE(log.Contains("CreatPoliceCar: no marker number " + std::to_string(id)));
    }
    EXPECT_TRUE(marker->iscanmake);
}

// The manager's road list stays empty, so no markers are laid and cars come only from Spawn. A
// car's trafficWay must then be found through the target control point, not through the manager's
// list.
class SpawnTest : public TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        manager = Manager();
        road = Road("Road", {{0, 0, 0}, {0, 0, 40}, {0, 0, 80}});
        target = road->GetControlPoint(1);
    }
    void Spawn(Vector3 at = {0, 0, 0}) { manager->CreatCars({0, 0, 1}, at, target); }
    Ref<TrafficTest> manager;
    Ref<Spline> road;
    Ref<SplineControlPoint> target;
};

TEST_F(SpawnTest, ADrawEqualToTheChanceSpawnsAndOneAboveItDoesNot) {
    Random::InitState(1234);
    const float draw = Random::value();
    struct Case {
        float chance;
        size_t cars;
    };
    // Reseeding makes CreatCars draw the very value read above. A chance one float step below it
    // gives no car and a chance equal to it gives one, so the test is draw <= chance. This relies
    // on the chance being the first random number CreatCars takes.
    for (auto c : {Case{std::nextafter(draw, 0.0f), 0}, Case{draw, 1}}) {
        SCOPED_TRACE(c.chance);
        manager->chance = c.chance;
        Random::InitState(1234);
        const size_t before = manager->carList.size();
        Spawn();
        EXPECT_EQ(manager->carList.size() - before, c.cars);
    }
}

TEST_F(SpawnTest, ANewCarIsNamedPlacedOnTheRoadAndFadesIn) {
    manager->chance = 1;
    Spawn({0, 0, 10});
    Spawn({0, 0, 20});
    ASSERT_EQ(manager->carList.size(), 2u);
    auto& car = *manager->carList[1];
    // The template's name followed by the car's place in carList counted from 1, so index 1 gives
    // 2.
    EXPECT_EQ(car.gameObject().name, "NpcCar_Red2");
    EXPECT_TRUE(car.gameObject().activeSelf());
    EXPECT_FALSE(car.isParkingNpcAi);
    EXPECT_EQ(car.trafficWay, road);
    EXPECT_EQ(car.nowTarget, &target->transform());
    EXPECT_EQ(car.transform().position(), Vector3(0, 0, 20));
    EXPECT_TRUE(car.inShowing);
    EXPECT_EQ(car.bodyAlpha, 0);
    ASSERT_FALSE(car.bodyMeshRenders.empty());
    EXPECT_EQ(car.bodyMeshRenders[0]->drawnMaterial().GetFloat("_Alpha"), 0);
    // The fade writes _Alpha, so each car needs a material of its own; through a shared one, a new
    // car would fade the others with it.
    EXPECT_FALSE(car.bodyMeshRenders[0]->usesSharedMaterial());
}

TEST_F(SpawnTest, AfterMaxCarsThePoolHandsCarsBackOldestFirstAndThenNothing) {
    manager->chance = 1;
    // Ten is the manager's default maxCars, which this test leaves alone; changing that default
    // means changing the counts here.
    for (int i = 0; i < 10; ++i) Spawn({static_cast<float>(i) * 5, 0, 0});
    ASSERT_EQ(manager->carList.size(), 10u);
    Steps(1);
    auto seventh = Ref<SceneObject>(&manager->carList[6]->gameObject());
    auto third = Ref<SceneObject>(&manager->carList[2]->gameObject());
    // The seventh car goes back before the third so that pool order differs from list order. Reuse
    // by scanning carList from the front would bring out the third first and fail below.
    manager->SetNoActive(seventh);
    manager->SetNoActive(third);
    manager->SetNoActive(third);  // twice in the pool would hand one car out twice
    EXPECT_FALSE(seventh->activeSelf());
    ASSERT_EQ(manager->nousecar.size(), 2u);

    Spawn({0, 0, 30});
    EXPECT_TRUE(seventh->activeSelf());
    EXPECT_FALSE(third->activeSelf());
    EXPECT_EQ(seventh->transform().position(), Vector3(0, 0, 30));
    Spawn({0, 0, 60});
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(third->transform().position(), Vector3(0, 0, 60));
    EXPECT_TRUE(manager->nousecar.empty());

    // The pool is empty and carList is full, so this request must be dropped: no eleventh car, and
    // no active car taken off the road to serve it.
    const size_t objects = FindObjectsOfType<NpcCarAI>().size();
    Spawn();
    EXPECT_EQ(manager->carList.size(), 10u);
    EXPECT_EQ(FindObjectsOfType<NpcCarAI>().size(), objects) << "nothing made, nothing moved";
    EXPECT_EQ(third->transform().position(), Vector3(0, 0, 60));
}

TEST_F(SpawnTest, AReusedCarIsPutBackOnTheRoadUprightAtGroundLevelAndFadesIn) {
    manager->chance = 1;
    // With a limit of one, the second request cannot make a car and has to reuse this one.
    manager->maxCars = 1;
    Spawn();
    auto car = manager->carList[0];
    Seconds(2);
    car->transform().SetPositionAndRotation({7, 1.2f, 3}, Quaternion::Euler(20, 30, 40));
    manager->SetNoActive(Ref<SceneObject>(&car->gameObject()));
    auto other = Road("Other", {{50, 0, 0}, {50, 0, 40}});
    // The given height of 0.3 must become 0, and the heading must come from the direction
    // argument: Other runs along z, yet the car has to face x. The tilt and the 1.2 height set
    // above must leave no trace.
    manager->CreatCars({1, 0, 0}, {50, 0.3f, 0}, other->GetControlPoint(1));
    EXPECT_TRUE(car->gameObject().activeSelf());
    EXPECT_EQ(car->trafficWay, other);
    EXPECT_EQ(car->nowTargetNumber, 1);
    EXPECT_TRUE(car->iscanuse);
    EXPECT_EQ(car->reBacktime, 0);
    EXPECT_EQ(car->transform().position(), Vector3(50, 0, 0));
    EXPECT_LT(Vector3::Angle(car->transform().forward(), {1, 0, 0}), 0.01f);
    EXPECT_LT(Vector3::Angle(car->transform().up(), Vector3::up()), 0.01f);
    EXPECT_TRUE(car->inShowing);
}

// Three requests but one log line, so a manager set up without templates does not flood the log at
// each spawn attempt.
TEST_F(SpawnTest, NoCarTemplatesMeansNoCarAndOneLogLine) {
    manager->chance = 1;
    manager->car.clear();
    for (int i = 0; i < 3; ++i) Spawn();
    EXPECT_TRUE(manager->carList.empty());
    EXPECT_EQ(log.Count("no car templates"), 1);
}

TEST_F(SpawnTest, TheSingleManagerIsEmptyOnceItIsGoneAndCarsThenOnlyLog) {
    manager->chance = 1;
    Spawn();
    auto car = manager->carList[0];
    Destroy(&manager->gameObject());
    // Destroy takes effect at the end of the frame, so a step must pass before single reads as
    // empty. The car outlives its manager.
    Steps(1);
    EXPECT_FALSE(TrafficTest::single);
    ASSERT_TRUE(car);
    auto camera = Mover("CameraCtrl", car->transform().position(), {4, 4, 4}, true);
    Steps(2);
    // Leaving the camera's trigger is what makes a car ask to be taken back, so the camera first
    // has to overlap it for a few frames and then go far away.
    camera->transform().SetPosition({0, 0, 500});
    Steps(2);
    EXPECT_TRUE(log.Contains("no traffic manager to take the car back"));
    EXPECT_TRUE(car->gameObject().activeSelf());
}

class RouteTest : public TrafficFixture {
protected:
    using Side = TrafficCube::TrafficPosition;
    using Lane = RoadData::RoadLaneState;
    using Roads = std::vector<Ref<Spline>>;

    void SetUp() override {
        TrafficFixture::SetUp();
        auto o = SceneObject::Create("Cross");
        o->SetActive(false);  // lists are filled before its first frame, as a scene would have them
        cube = o->AddComponent<TrafficCube>();
        // All roads share one shape because routes are chosen from the side lists and entry types;
        // only a road's identity and name matter here.
        for (const char* n : {"A", "B", "C", "D", "In"}) roads[n] = Road(n, {{0, 0, 0}, {0, 0, 10}});
    }
    // Makes an entry tying a road to the junction as a way in, out or both. It has no effect until
    // the test puts it in one of the four side lists.
    Ref<RoadData> End(const Ref<Spline>& road, RoadData::RoadType type) {
        auto o = SceneObject::Create("End");
        o->transform().SetParent(&cube->transform(), false);
        auto d = o->AddComponent<RoadData>();
        d->road = road;
        d->roadType = type;
        return d;
    }
    void Open() {
        cube->gameObject().SetActive(true);
        Steps(1);
    }
    // Keeps order and repeats, both of which the tests check, and prints an empty entry as "-" so
    // that it cannot pass unnoticed.
    std::string Names(const Roads& list) {
        std::string s;
        for (auto& r : list) s += r ? r->gameObject().name + " " : std::string("- ");
        return s;
    }
    Ref<TrafficCube> cube;
    std::map<std::string, Ref<Spline>> roads;
};

TEST_F(RouteTest, AMiddleLaneCarListsStraightTwiceAroundTheTurns) {
    cube->up = {End(roads["In"], RoadData::RoadType::IN)};
    cube->down = {End(roads["A"], RoadData::RoadType::OUT), End(roads["B"], RoadData::RoadType::OUT)};
    cube->right = {End(roads["C"], RoadData::RoadType::OUT)};
    Open();
    // The list is built as straight, right turn, left turn, straight. From Up, straight is Down: A
    // B. The right turn finds Left without entries and goes on to Down, A B again; the left turn
    // gives Right's C; then straight repeats A B.
    EXPECT_EQ(Names(cube->ReturnCanUseRoad(roads["In"], Lane::middleLane, false)), "A B A B C A B ");
    EXPECT_EQ(Names(cube->ReturnCanUseRoad(roads["D"], Lane::middleLane, false)), "A B A B C A B ")
        << "a road in no list arrives from Up";
}

TEST_F(RouteTest, LanesAndTheRedLightFlagChooseWhichTurnsAreOffered) {
    // Arriving on the Down side: straight is Up, right turn Right, left turn Left.
    cube->down = {End(roads["In"], RoadData::RoadType::IN)};
    cube->up = {End(roads["A"], RoadData::RoadType::OUT)};
    cube->right = {End(roads["B"], RoadData::RoadType::OUT)};
    // D is INANDOUT and appears in no expected list, so a turn offers OUT roads alone.
    cube->left = {End(roads["C"], RoadData::RoadType::OUT), End(roads["D"], RoadData::RoadType::INANDOUT)};
    Open();
    struct Case {
        Lane lane;
        bool red;
        const char* roads;
    };
    // On red the straight roads and the left turn drop out and the right turn remains. A left-lane
    // car has no right turn, so its list is empty and a caller must cope with having no road to
    // choose.
    for (auto c : {Case{Lane::middleLane, false, "A B C A "}, Case{Lane::RightLane, false, "A B "},
                   Case{Lane::LeftLane, false, "A C "}, Case{Lane::middleLane, true, "B "},
                   Case{Lane::RightLane, true, "B "}, Case{Lane::LeftLane, true, ""}}) {
        SCOPED_TRACE(static_cast<int>(c.lane) * 10 + c.red);
        EXPECT_EQ(Names(cube->ReturnCanUseRoad(roads["In"], c.lane, c.red)), c.roads);
    }
}

TEST_F(RouteTest, ArrivingSidesAndTurnSearches) {
    cube->left = {End(roads["A"], RoadData::RoadType::IN)};
    cube->right = {End(roads["A"], RoadData::RoadType::OUT), End(roads["B"], RoadData::RoadType::IN)};
    // Down has entries but no way out. A turn search stops at such a side with nothing, whereas it
    // passes over a side whose list is empty.
    cube->down = {End(roads["C"], RoadData::RoadType::IN), End(roads["B"], RoadData::RoadType::IN)};  // none out
    Open();
    EXPECT_EQ(cube->ArrivingSide(roads["A"]), Side::Left) << "Left is searched first";
    EXPECT_EQ(cube->ArrivingSide(roads["B"]), Side::Right) << "Right before Down";
    EXPECT_EQ(cube->ArrivingSide(roads["C"]), Side::Down);
    EXPECT_EQ(cube->ArrivingSide(roads["D"]), Side::Up);
    // From Up the right turn tries Left (entries, none OUT): empty, and the search stops there.
    EXPECT_EQ(Names(cube->TurnRightRoad(Side::Up)), "");
    // From Up the left turn tries Right first.
    EXPECT_EQ(Names(cube->TurnLeftRoad(Side::Up)), "A ");
    // From Left the right turn takes Down: no OUT road there either.
    EXPECT_EQ(Names(cube->TurnRightRoad(Side::Left)), "");
    // Straight only ever looks across.
    EXPECT_EQ(Names(cube->StraightRoad(Side::Left)), "A ");
    // Up has no entries at all here, and straight still does not go on to another side as a turn
    // would.
    EXPECT_EQ(Names(cube->StraightRoad(Side::Down)), "");
}

// Both an entry whose road is unset and an empty reference must go. One left in Left would keep
// that list from being empty, and the left turn from Down would stop there instead of reaching Up.
TEST_F(RouteTest, AtStartEntriesWithoutARoadDropOutInOrder) {
    auto unset = End(Ref<Spline>(), RoadData::RoadType::OUT);
    cube->up = {End(roads["A"], RoadData::RoadType::OUT), unset, Ref<RoadData>(), End(roads["B"], RoadData::RoadType::OUT)};
    cube->left = {unset};
    Open();
    ASSERT_EQ(cube->up.size(), 2u);
    EXPECT_EQ(cube->up[1]->road, roads["B"]);
    EXPECT_TRUE(cube->left.empty());
    // Left is now empty, so a car from Down turning left goes on to Up.
    EXPECT_EQ(Names(cube->TurnLeftRoad(Side::Down)), "A B ");
}

class LightTest : public TrafficFixture {};

TEST_F(LightTest, TimesAreDoubledTheOffsetOnlyLengthensTheFirstPhaseAndTheCycleIsOneTwoRed) {
    auto o = SceneObject::Create("Light");
    o->SetActive(false);
    auto light = o->AddComponent<TrafficLightControl>();
    for (const char* n : {"Red", "Amber", "Green"}) {
        auto lamp = SceneObject::Create(n);
        lamp->transform().SetParent(&o->transform(), false);
        light->lights.push_back(lamp);
    }
    light->lightTimes = {10, 8, 2};
    light->initTimeOffset = 1;
    o->SetActive(true);
    StepFrames(1, 0.02f);
    // lamp 1 for 18 s, lamp 2 for 4 s, red for 20 s, lamp 1 for 16 s, lamp 2 for 4 s.
    struct Sample {
        float at;
        int lamp;
    };
    float now = 0;
    // The offset is doubled with the times: the first lamp 1 phase lasts 2 * (8 + 1) = 18 s, later
    // ones 16 s. Edges fall at 18, 22, 42, 58 and 62 s, and the samples sit 0.1 s, five frames, to
    // either side.
    for (auto s : {Sample{0.1f, 1}, Sample{17.9f, 1}, Sample{18.1f, 2}, Sample{21.9f, 2}, Sample{22.1f, 0},
                   Sample{41.9f, 0}, Sample{42.1f, 1}, Sample{57.9f, 1}, Sample{58.1f, 2}, Sample{62.1f, 0}}) {
        SCOPED_TRACE(s.at);
        StepFrames(static_cast<int>((s.at - now) / 0.02f + 0.5f), 0.02f);
        now = s.at;
        EXPECT_EQ(light->currentLightIndex, s.lamp);
        EXPECT_EQ(light->RedLightState(), s.lamp == 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(light->lights[static_cast<size_t>(i)]->activeSelf(), i == s.lamp) << i;
    }
}

TEST_F(LightTest, TheLightRunsOnScaledTime) {
    auto light = SceneObject::Create("Light")->AddComponent<TrafficLightControl>();
    light->lightTimes = {1, 1, 1};
    StepFrames(1, 0.02f);
    // At scale 0 ten seconds of frames must not use up any of lamp 1's doubled 2 s. The 2.1 s that
    // follow at normal scale are then just enough to reach lamp 2.
    Time::SetTimeScale(0);
    StepSeconds(10, 0.02f);
    EXPECT_EQ(light->currentLightIndex, 1);
    Time::SetTimeScale(1);
    StepSeconds(2.1f, 0.02f);
    EXPECT_EQ(light->currentLightIndex, 2);
}

TEST_F(LightTest, TheBarrierPoleWaitsRisesWaitsAndFallsEveryFourteenSeconds) {
    for (bool rotated : {false, true}) {
        SCOPED_TRACE(rotated);
        auto o = SceneObject::Create("Arm");
        o->SetActive(false);
        auto pole = o->AddComponent<StopPole>();
        pole->isRotated = rotated;
        o->SetActive(true);
        EXPECT_EQ(pole->mTransform, &o->transform());
        const Quaternion down = Quaternion::Euler(rotated ? Vector3(0, 0, 180) : Vector3(0, 0, 0));
        // A turned arm carries 180 degrees about z, so its swing about y has the opposite sign,
        // +90 in place of -90.
        const Quaternion up = Quaternion::Euler(rotated ? Vector3(0, 90, 180) : Vector3(0, -90, 0));
        o->transform().SetLocalRotation(down);
        struct Sample {
            float at;
            const Quaternion* pose;  // nullptr: on the way
        };
        float now = 0;
        // One cycle is 5 s down, 2 s rising, 5 s up and 2 s falling. The second starts at 14 s, so
        // the pole is still down at 18.9 and up again after 21. Samples at 6 and 13 fall halfway
        // through a swing and must be clear of both poses.
        for (auto s : {Sample{4.9f, &down}, Sample{6, nullptr}, Sample{7.1f, &up}, Sample{11.9f, &up},
                       Sample{13, nullptr}, Sample{14.1f, &down}, Sample{18.9f, &down}, Sample{21.1f, &up}}) {
            SCOPED_TRACE(s.at);
            StepFrames(static_cast<int>((s.at - now) / 0.02f + 0.5f), 0.02f);
            now = s.at;
            const Quaternion at = o->transform().localRotation();
            if (s.pose) {
                EXPECT_LT(Quaternion::Angle(at, *s.pose), 0.1f);
            } else {
                EXPECT_GT(Quaternion::Angle(at, up), 5.0f);
                EXPECT_GT(Quaternion::Angle(at, down), 5.0f);
            }
        }
        DestroyImmediate(Ref<Object>(o.get()));
    }
}

}  // namespace
