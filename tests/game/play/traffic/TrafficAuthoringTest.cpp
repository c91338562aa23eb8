// The manager's authoring commands and the road-end marker's own: binding road ends to their
// nearest road, IN and OUT from names, the intersection link, long straights split at 40, the
// list upkeep, the marker's drawing, and spawn markers never doubled by a saved set.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/spline/SplineControlPoint.h"
#include "tests/game/play/traffic/TrafficKit.h"

using namespace engine;
using traffictest::TrafficFixture;
using Type = RoadData::RoadType;

namespace {

// Runs the authoring commands straight on scene objects and reads back lists, links and points,
// mostly without stepping the scene. Roads are given by their end points and crossings own the
// road-end markers as children. Binding chooses the nearest road for a marker, takes its direction
// from its name and writes the crossing into the nearer end of that road, from which LinkAt reads
// it.
class TrafficAuthoringTest : public TrafficFixture {
protected:
    // A manager that has not started: authoring works on scene data only.
    static Ref<TrafficTest> Idle() { return SceneObject::Create("Traffic")->AddComponent<TrafficTest>(); }

    static Ref<TrafficCube> Cross(const std::string& name, Vector3 at) {
        auto o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        return o->AddComponent<TrafficCube>();
    }
    // A road-end marker under an intersection, at a world position.
    static Ref<RoadData> End(const Ref<TrafficCube>& cross, const std::string& name, Vector3 at) {
        auto o = SceneObject::Create(name);
        o->transform().SetParent(&cross->transform(), false);
        // The world position is set after parenting, so the place of the crossing is not added to
        // it. Markers of a crossing at x = 100 can be given their real coordinates, such as 95.
        o->transform().SetPosition(at);
        return o->AddComponent<RoadData>();
    }
    static Ref<TrafficCube> LinkAt(const Ref<Spline>& road, int index) {
        return TrafficControlPoint::LinkOf(*road->GetControlPoint(index));
    }
    static std::vector<Vector3> Points(const Ref<Spline>& road) {
        std::vector<Vector3> out;
        for (auto& p : road->controlPoints()) out.push_back(p->Position());
        return out;
    }
};

TEST_F(TrafficAuthoringTest, TheRoadTypeComesFromTheNameWithInBeforeOut) {
    struct Case {
        const char* name;
        Type before, after;
    };
    // Where the name decides, the type before differs from the type after, so a name that was
    // ignored shows up. Where the name says nothing, both are equal and the old type has to
    // survive. "in" is matched in any mix of capitals, "out" in small letters alone.
    const Case cases[] = {
        {"Road01_out", Type::IN, Type::OUT},
        {"Road01_in", Type::OUT, Type::IN},
        {"Road01_In", Type::OUT, Type::IN},
        {"Road01_IN", Type::OUT, Type::IN},
        {"Road01_iN", Type::OUT, Type::IN},
        {"main_out", Type::OUT, Type::IN},         // "in" inside a word still wins over out
        {"Road_OUT", Type::IN, Type::IN},          // capitals only: not out, kept
        {"Road_OUT", Type::INANDOUT, Type::INANDOUT},
        {"Road_Out", Type::INANDOUT, Type::INANDOUT},
        {"i_n_out", Type::IN, Type::OUT},          // the letters apart are no "in"
        {"Road", Type::OUT, Type::OUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto end = SceneObject::Create(c.name)->AddComponent<RoadData>();
        end->roadType = c.before;
        end->SetInOrOut();
        EXPECT_EQ(end->roadType, c.after);
    }
}

TEST_F(TrafficAuthoringTest, InitLinksTheNearerEndAndHalfwayTakesTheFirst) {
    auto cross = Cross("CrossA", {0, 0, 0});
    struct Case {
        const char* what;
        Vector3 at;
        int linked;  // control point index
    };
    // From (50, 0, 5) both ends are the same 50.25 away, and the first is taken; a shift of 0.01
    // tips it to the last. The middle point at (50, 0, 40) is only 35 away in that row and still
    // gets no link, as only the ends are compared.
    const Case cases[] = {
        {"halfway", {50, 0, 5}, 0}, {"near the first", {2, 0, 1}, 0}, {"a hair nearer the last", {50.01f, 0, 5}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto road = Road("Road", {{0, 0, 0}, {50, 0, 40}, {100, 0, 0}});
        auto end = End(cross, "Road_in", c.at);
        end->road = road;
        end->Init();
        EXPECT_EQ(LinkAt(road, c.linked), cross);
        // Maps one end to the other, 0 to 2 and 2 to 0, to show that the far end was left alone.
        EXPECT_FALSE(LinkAt(road, 2 - c.linked));
        EXPECT_FALSE(LinkAt(road, 1));
    }
}

TEST_F(TrafficAuthoringTest, InitWithoutARoadAnIntersectionOrALinkablePointLogsAndLinksNothingWrong) {
    auto cross = Cross("CrossA", {0, 0, 0});
    ExpectLogLine("no road, its end is not linked");
    End(cross, "Loose_in", {0, 0, 0})->Init();

    // The marker's parent carries no intersection: the end is linked to none, with a line.
    auto road = Road("Road", {{0, 0, 0}, {10, 0, 0}});
    // The link is filled beforehand so that its removal can be seen: a marker without a crossing
    // overwrites the old link with none instead of leaving it in place.
    dynamic_cast<TrafficControlPoint&>(*road->GetControlPoint(0)).trafficCube = cross;
    auto orphan = SceneObject::Create("Orphan_in")->AddComponent<RoadData>();
    orphan->road = road;
    ExpectLogLine("its parent has no TrafficCube");
    orphan->Init();
    EXPECT_FALSE(LinkAt(road, 0));

    // A plain spline point cannot hold the link.
    auto plain = SceneObject::Create("Plain");
    auto p = SceneObject::Create("P0");
    p->transform().SetParent(&plain->transform(), false);
    p->AddComponent<SplineControlPoint>();
    auto plainRoad = plain->AddComponent<Spline>();
    // The points are children made before the spline, and Refresh collects them. Without it the
    // road could be empty and the marker would fail for lack of a point, not for the kind of
    // point.
    plainRoad->Refresh();
    auto end = End(cross, "Plain_in", {0, 0, 0});
    end->road = plainRoad;
    ExpectLogLine("cannot hold an intersection link");
    end->Init();
}

TEST_F(TrafficAuthoringTest, TheNearestRoadEndWinsAndATieBindsTheRoadListedFirst) {
    auto m = Idle();
    EXPECT_EQ(m->GetCloseKestilSplineIndex({5, 0, 5}), 0) << "an empty list gives 0";
    auto a = Road("A", {{0, 0, 0}, {0, 0, 50}});
    auto b = Road("B", {{20, 0, 50}, {20, 0, 0}});
    auto gone = Road("Gone", {{10, 0, 0}, {10, 0, 60}});
    DestroyImmediate(Ref<Object>(&gone->gameObject()));
    // The destroyed road keeps index 0, so A is 1 and B is 2. The result is a position in this
    // list, and skipping a missing entry must not shift the numbers.
    m->roads = {gone, a, b};
    struct Case {
        const char* what;
        Vector3 at;
        int index;
    };
    // Both ends of a road count. In the last row the missing road ends exactly at the asked place;
    // A's last point and B's first are each 14.14 away, so the tie goes to A, which is listed
    // earlier.
    const Case cases[] = {{"tie between A's first and B's last", {10, 0, 0}, 1},
                          {"tie between A's last and B's first", {10, 0, 50}, 1},
                          {"nearer B's last point", {11, 0, 0}, 2},
                          {"nearer A's last point", {1, 0, 49}, 1},
                          {"the missing road never wins, even right on its end", {10, 0, 60}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m->GetCloseKestilSplineIndex(c.at), c.index);
    }
}

// Two one-way roads join the crossings, 6 units apart. The marker at (5, 0, -3) is 1 unit from the
// start of Road01 and about 6.1 from the end of Road02, so it binds to Road01. Its link goes to
// point 0, while the marker at the other crossing links point 1. The empty entry in the list of
// crossings must not stop the ones after it.
TEST_F(TrafficAuthoringTest, SetTrafficCubeRoadsBindsEveryListedEndInSideOrder) {
    auto m = Idle();
    auto east = Road("Road01", {{6, 0, -3}, {94, 0, -3}});
    auto west = Road("Road02", {{94, 0, 3}, {6, 0, 3}});
    m->roads = {east, west};
    auto a = Cross("CrossA", {0, 0, 0});
    auto b = Cross("CrossB", {100, 0, 0});
    auto aOut = End(a, "Road01_out", {5, 0, -3});
    auto aIn = End(a, "Road02_in", {5, 0, 3});
    auto bIn = End(b, "Road01_in", {95, 0, -3});
    auto bOut = End(b, "Road02_out", {95, 0, 3});
    a->right = {aOut, aIn};
    b->left = {bIn, bOut};
    m->trafficCubes = {a, Ref<TrafficCube>(), b};
    m->SetTrafficCubeRoads();
    EXPECT_EQ(aOut->road, east);
    EXPECT_EQ(aIn->road, west);
    EXPECT_EQ(bIn->road, east);
    EXPECT_EQ(bOut->road, west);
    EXPECT_EQ(aOut->roadType, Type::OUT);
    EXPECT_EQ(aIn->roadType, Type::IN);
    EXPECT_EQ(bOut->roadType, Type::OUT);
    EXPECT_EQ(LinkAt(east, 0), a);
    EXPECT_EQ(LinkAt(east, 1), b);
    EXPECT_EQ(LinkAt(west, 0), b);
    EXPECT_EQ(LinkAt(west, 1), a);
    // What the cars then read: from A eastward only Road01 leaves on the right.
    EXPECT_EQ(a->StraightRoad(TrafficCube::TrafficPosition::Left), (std::vector<Ref<Spline>>{east}));

    // Clearing takes the road off the markers of all listed crossings. The direction comes from
    // the marker's name and not from the road, so it stays.
    m->ClearTrafficCubeRoads();
    for (auto& end : {aOut, aIn, bIn, bOut}) EXPECT_FALSE(end->road) << end->gameObject().name;
    EXPECT_EQ(aOut->roadType, Type::OUT) << "clearing leaves the type";
}

TEST_F(TrafficAuthoringTest, SetTrafficCubeRoadsSkipsWhatIsMissingWithALine) {
    auto m = Idle();
    auto a = Cross("CrossA", {0, 0, 0});
    auto end = End(a, "Road01_out", {5, 0, 0});
    a->up = {end};
    m->trafficCubes = {a};

    ExpectLogLine("no roads listed, no road end bound");
    m->SetTrafficCubeRoads();
    EXPECT_FALSE(end->road);

    auto gone = Road("Gone", {{6, 0, 0}, {50, 0, 0}});
    DestroyImmediate(Ref<Object>(&gone->gameObject()));
    // The list is no longer empty, but its one road is gone. This takes a different path from the
    // empty list: the marker is looked at, finds nothing to bind to and is named in the log.
    m->roads = {gone};
    ExpectLogLine("no road to bind Road01_out to");
    m->SetTrafficCubeRoads();
    EXPECT_FALSE(end->road);

    auto road = Road("Road01", {{6, 0, 0}, {50, 0, 0}});
    m->roads = {gone, road};
    auto lost = End(a, "Lost_in", {5, 0, 1});
    DestroyImmediate(Ref<Object>(&lost->gameObject()));
    // The missing marker comes first on purpose: stopping at it would leave the good one behind it
    // unbound.
    a->up = {lost, end};
    ExpectLogLine("lists a missing road-end marker; skipped");
    m->SetTrafficCubeRoads();
    EXPECT_EQ(end->road, road) << "the entries after a missing one are still bound";
    EXPECT_EQ(LinkAt(road, 0), a);
}

TEST_F(TrafficAuthoringTest, LongStraightsGetAPointEveryFortyUnits) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        std::vector<Vector3> after;
    };
    // The new point goes 40 units along the gap, and what remains is measured again: 100 leaves
    // 60, then 20. A gap of exactly 40 is kept. On the diagonal 40/50 = 0.8 of (30, 0, 40) gives
    // (24, 0, 32). A gap of 41 leaves a last piece of 1; the pieces are not evened out.
    const std::vector<Case> cases = {
        {"100 units", {{0, 0, 0}, {100, 0, 0}}, {{0, 0, 0}, {40, 0, 0}, {80, 0, 0}, {100, 0, 0}}},
        {"exactly 40", {{0, 0, 0}, {0, 0, 40}}, {{0, 0, 0}, {0, 0, 40}}},
        {"41, then a bend of 30", {{0, 0, 0}, {0, 0, 41}, {30, 0, 41}}, {{0, 0, 0}, {0, 0, 40}, {0, 0, 41}, {30, 0, 41}}},
        {"a diagonal of 50", {{0, 0, 0}, {30, 0, 40}}, {{0, 0, 0}, {24, 0, 32}, {30, 0, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Idle();
        auto o = SceneObject::Create("Road");
        int i = 0;
        for (const Vector3& p : c.points) {
            auto child = SceneObject::Create("Point" + std::to_string(i++));
            child->transform().SetParent(&o->transform(), false);
            child->transform().SetPosition(p);
            child->AddComponent<TrafficControlPoint>();
        }
        auto road = o->AddComponent<Spline>();  // gathered by the check's own refresh
        log.Clear();
        m->CheckRoadMaxStraightDistance(road);
        const std::vector<Vector3> got = Points(road);
        ASSERT_EQ(got.size(), c.after.size());
        for (size_t k = 0; k < got.size(); ++k) EXPECT_LT(Vector3::Distance(got[k], c.after[k]), 1e-4f) << k;
        EXPECT_TRUE(log.Contains("End Check Road"));
    }
    // What the check says about the 100-unit straight, gap by gap.
    auto m = Idle();
    auto road = Road("Long", {{0, 0, 0}, {100, 0, 0}});
    log.Clear();
    m->CheckRoadMaxStraightDistance(road);
    EXPECT_TRUE(log.Contains("Distance of Point0 --> Point1 --> 100"));
    EXPECT_TRUE(log.Contains("--> Point1 --> 60"));
    EXPECT_TRUE(log.Contains("--> Point1 --> 20"));
    // One line for each gap measured, 100, 60 and 20. The last one is logged although it is not
    // split.
    EXPECT_EQ(log.Count("Distance of "), 3);
}

TEST_F(TrafficAuthoringTest, AStraightCheckOnAShortRoadOrAHopelessLimitEndsWithALine) {
    auto m = Idle();
    auto empty = SceneObject::Create("Empty")->AddComponent<Spline>();
    m->CheckRoadMaxStraightDistance(empty);
    EXPECT_TRUE(log.Contains("first is null"));
    EXPECT_TRUE(log.Contains("End Check Empty"));
    log.Clear();
    // A road with one point has a first but no next, so it ends at the second check. Both short
    // roads still write the closing line, as a full check does.
    m->CheckRoadMaxStraightDistance(Road("Single", {{0, 0, 0}}));
    EXPECT_TRUE(log.Contains("nextPoint is null"));
    EXPECT_FALSE(log.Contains("first is null"));
    EXPECT_TRUE(log.Contains("End Check Single"));

    // Two points in one place under a limit below zero: every gap is "too long" and a new point
    // never shortens it; the check gives up at its bound instead of running forever.
    m->maxStraighDistance = -1;
    auto stuck = Road("Stuck", {{5, 0, 5}, {5, 0, 5}});
    ExpectLogLine("CheckRoadMaxStraightDistance: stopped on road Stuck after 1000 new points");
    m->CheckRoadMaxStraightDistance(stuck);
    // The 2 original points plus the bound: the gap stays 0, which is above -1, so each round
    // inserts another point until the limit is reached. The points added so far remain on the
    // road.
    EXPECT_EQ(stuck->ControlPointCount(), 2 + TrafficTest::kMaxInsertedPoints);
    EXPECT_TRUE(log.Contains("End Check Stuck"));
}

TEST_F(TrafficAuthoringTest, CheckMaxStraightDistanceSplitsEveryListedRoad) {
    auto m = Idle();
    auto a = Road("A", {{0, 0, 0}, {0, 0, 90}});
    auto b = Road("B", {{10, 0, 0}, {10, 0, 45}});
    m->roads = {a, Ref<Spline>(), b};
    m->CheckMaxStraightDistance();
    // 90 gets points at 40 and 80, 45 gets one at 40. The gaps are then 40, 40 and 10, none above
    // the limit, which is why the command can be repeated without adding points.
    EXPECT_EQ(a->ControlPointCount(), 4);
    EXPECT_EQ(b->ControlPointCount(), 3);
    m->CheckMaxStraightDistance();
    EXPECT_EQ(a->ControlPointCount(), 4) << "a second run finds nothing to split";
}

TEST_F(TrafficAuthoringTest, NamesCompareWithoutCaseThenOrdinally) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Names are compared character by character, so Road10 precedes Road2, and a shorter name
    // precedes its extension. If they are equal without case, the plain codes decide: 'R' (82)
    // comes before 'r' (114). The last row pins folding to small letters, since a capital 'A' (65)
    // would sort ahead of '_'.
    const Case cases[] = {{"Road1", "road2", -1}, {"road2", "Road3", -1}, {"ROAD2", "road2", -1},
                          {"Road10", "Road2", -1}, {"Road", "road1", -1}, {"abc", "abc", 0},
                          {"Road_9", "Roada", -1}};  // '_' (95) sorts before 'a' (97), also without case
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(TrafficTest::CompareNames(c.a, c.b), c.sign);
        // The reverse must give the opposite sign. Sorting needs such a consistent order, and
        // equal names must give 0 both ways.
        EXPECT_EQ(TrafficTest::CompareNames(c.b, c.a), -c.sign);
    }
}

TEST_F(TrafficAuthoringTest, RefreshRoadListDropsInactiveAndDeletedRoadsThenSortsByName) {
    auto m = Idle();
    auto r3 = Road("Road3", {{0, 0, 0}, {1, 0, 0}});
    auto r1 = Road("Road1", {{0, 0, 0}, {1, 0, 0}});
    auto r2 = Road("road2", {{0, 0, 0}, {1, 0, 0}});
    auto inactive = Road("Road0", {{0, 0, 0}, {1, 0, 0}});
    auto deleted = Road("Road00", {{0, 0, 0}, {1, 0, 0}});
    auto parent = SceneObject::Create("Off");
    auto underOff = Road("Road01", {{0, 0, 0}, {1, 0, 0}});
    // This road is active itself but hangs under an inactive parent. It has to be dropped too, so
    // its own flag is not enough to decide.
    underOff->transform().SetParent(&parent->transform(), false);
    parent->SetActive(false);
    inactive->gameObject().SetActive(false);
    Destroy(&deleted->gameObject());
    // Destroy takes effect with the step; after it the reference in the list is empty, like the
    // one put there on purpose.
    Steps(1);
    m->roads = {r3, inactive, r1, Ref<Spline>(), deleted, underOff, r2};
    m->RefreshRoadList();
    // Plain character order would put road2 last, because small letters follow capitals. The
    // comparison without case places it between Road1 and Road3.
    EXPECT_EQ(m->roads, (std::vector<Ref<Spline>>{r1, r2, r3}));

    auto cross = Cross("Cross", {});
    auto off = Cross("CrossOff", {});
    off->gameObject().SetActive(false);
    m->trafficCubes = {off, Ref<TrafficCube>(), cross};
    m->RefreshTrafficCubeList();
    EXPECT_EQ(m->trafficCubes, (std::vector<Ref<TrafficCube>>{cross}));

    m->ClearArray();
    EXPECT_TRUE(m->roads.empty());
    EXPECT_TRUE(m->trafficCubes.empty());
}

TEST_F(TrafficAuthoringTest, TheAddActionsTakeActiveOnesBelowTheManagerOnceEach) {
    auto m = Idle();
    auto listed = Road("Listed", {{0, 0, 0}, {1, 0, 0}});
    auto fresh = Road("Fresh", {{0, 0, 0}, {1, 0, 0}});
    auto off = Road("Off", {{0, 0, 0}, {1, 0, 0}});
    auto outside = Road("Outside", {{0, 0, 0}, {1, 0, 0}});
    auto crossIn = Cross("CrossIn", {});
    auto crossOff = Cross("CrossOff", {});
    auto crossOut = Cross("CrossOut", {});
    for (auto* t : {&listed->transform(), &fresh->transform(), &off->transform(), &crossIn->transform(),
                    &crossOff->transform()})
        t->SetParent(&m->transform(), false);
    off->gameObject().SetActive(false);
    crossOff->gameObject().SetActive(false);
    m->roads = {listed};
    // The second run meets lists that already hold what it finds and must add nothing. The road
    // listed beforehand likewise keeps its place and is not entered twice, and the new one follows
    // it.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        m->AddToRoadList();
        m->AddToTrafficCubeList();
        EXPECT_EQ(m->roads, (std::vector<Ref<Spline>>{listed, fresh}));
        EXPECT_EQ(m->trafficCubes, (std::vector<Ref<TrafficCube>>{crossIn}));
    }
    (void)outside;
    (void)crossOut;
}

TEST_F(TrafficAuthoringTest, TheMarkerDrawsItsSphereAndWhenSelectedALineToTheNearerEnd) {
    auto cross = Cross("CrossA", {0, 0, 0});
    auto end = End(cross, "Road_in", {50, 0, 5});
    auto road = Road("Road", {{0, 0, 0}, {100, 0, 0}});
    // Two views with different scaling: a flat one of size 40 gives a radius of 0.75, and a
    // perspective one with the marker 20 units ahead gives 0.15. The view is handed in, so the
    // drawing can be checked without an editor window.
    RoadData::EditorView top;
    top.orthographic = true;
    top.orthographicSize = 40;
    RoadData::EditorView behind;
    behind.position = {50, 0, -15};  // 20 units in front of the camera, looking +z
    behind.forward = {0, 0, 1};

    Drawing plain;
    end->Draw(plain, false, top);
    ASSERT_EQ(plain.spheres.size(), 1u);
    EXPECT_TRUE(plain.lines.empty());
    EXPECT_EQ(plain.spheres[0].center, Vector3(50, 0, 5));
    EXPECT_FLOAT_EQ(plain.spheres[0].radius, 0.75f);
    EXPECT_EQ(plain.spheres[0].color, Color(0.78431374f, 0.88235295f, 0.13333334f, 1));

    Drawing noRoad;
    end->Draw(noRoad, true, behind);
    EXPECT_TRUE(noRoad.lines.empty()) << "no road, no line";
    EXPECT_FLOAT_EQ(noRoad.spheres[0].radius, 0.15f);
    EXPECT_EQ(noRoad.spheres[0].color, Color(0, 0, 1.1333333f, 1));

    end->road = road;
    struct Case {
        Vector3 at;
        Vector3 to;
    };
    // The same choice of end as in linking: x = 50 is halfway and goes to the first point, 60 is
    // nearer the last and 40 nearer the first. The drawn line therefore shows which end Init would
    // link.
    for (const Case& c : {Case{{50, 0, 5}, {0, 0, 0}}, Case{{60, 0, 5}, {100, 0, 0}}, Case{{40, 0, 5}, {0, 0, 0}}}) {
        end->transform().SetPosition(c.at);
        Drawing selected;
        end->Draw(selected, true, behind);
        ASSERT_EQ(selected.lines.size(), 1u);
        EXPECT_EQ(selected.lines[0].from, c.at);
        EXPECT_EQ(selected.lines[0].to, c.to);
        EXPECT_EQ(selected.lines[0].color, Color(0, 0, 1.1333333f, 1));
    }
    Drawing unselected;
    end->Draw(unselected, false, behind);
    EXPECT_TRUE(unselected.lines.empty()) << "the line is drawn only while selected";
}

TEST_F(TrafficAuthoringTest, ASavedSetOfSpawnMarkersIsReplacedNotDoubled) {
    auto m = Manager();
    m->roads = {Road("A", {{0, 0, 0}, {0, 0, 100}})};  // markers at 0, 30 and 60
    m->MakeCreatCarPoint();                            // as the authoring command leaves it
    ASSERT_EQ(m->makeList.size(), 3u);
    // A copy, because Init refills the manager's own list. The references in it turn empty once
    // their markers are destroyed, and the step after Init gives that time to happen.
    const auto saved = m->makeList;
    m->Init();  // what play time runs 0.1 s after the first frame
    Steps(1);
    int holders = 0;
    // Adds 1 for each child with that name. A second holder would mean the saved markers stayed
    // beside the new ones and each place could spawn twice.
    for (Transform* child : m->transform().children()) holders += child->gameObject().name == "CarPoints";
    EXPECT_EQ(holders, 1);
    ASSERT_EQ(m->makeList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(saved[i]) << "the saved marker " << i << " is gone";
        ASSERT_TRUE(m->makeList[i]);
        EXPECT_EQ(m->makeList[i]->gameObject().name, std::to_string(i));
    }
}

}  // namespace
