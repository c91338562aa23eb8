// The town as its generator lays it out, wired and split by the manager's commands through the
// authoring tool's command line, saved, read back and driven at play time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Core.h"
#include "engine/spline/SplineControlPoint.h"
#include "game/play/cameras/CameraRigCollider.h"
#include "game/play/traffic/NpcCarAI.h"
#include "game/play/traffic/TrafficControlPoint.h"
#include "game/play/traffic/TrafficTest.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The build hands in the assets folder as a macro. Tests write to copies of the plan, never to it.
const fs::path kAssets = CW_ASSETS_DIR;
const fs::path kPlan = kAssets / "templates" / "Traffic" / "TownPlan.json";
const fs::path kWired = kAssets / "templates" / "Traffic" / "Town.json";
// The generator's wiring, in its order (tools/assetgen/town_assets.py).
const char* const kWiring[] = {"AddToRoadList", "RefreshRoadList", "AddToTrafficCubeList", "CheckMaxStraightDistance",
                               "SetTrafficCubeRoads"};

// Reads the whole file at once. A file that can't be opened gives an empty string, so the caller's
// comparison is what reports it.
std::string Text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test must come first: the sizes are unsigned, so for a shorter s the subtraction
    // would wrap to a huge position. With "A_in" and "_in", three characters are compared from
    // position 1.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The tool's own run, as the generator makes it; returns its exit status.
int Tool(const fs::path& file, const std::string& command) {
    // The quotes keep a path with spaces as one argument. The output is thrown away, which leaves
    // the exit status as the tool's sole answer here.
    const std::string line = std::string("\"") + CW_SCENE_TOOL + "\" \"" + file.string() +
                             "\" run Town/Traffic TrafficTest." + command + " > /dev/null 2>&1";
    const int status = std::system(line.c_str());
    // std::system returns a wait status, not an exit code, so it has to be decoded. A run ended by
    // a signal gives -1, which callers treat as a failure because it is not 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file wired by the tool; false (with a failure) when a command failed.
bool Wire(const fs::path& file) {
    // Each command is a process of its own, so the file is what carries the result of one to the
    // next. The loop stops at the first failure rather than run later commands on a half-wired
    // file.
    for (const char* command : kWiring)
        if (Tool(file, command) != 0) {
            ADD_FAILURE() << "scene_tool run TrafficTest." << command << " failed on " << file;
            return false;
        }
    return true;
}

class TownRoundTripTest : public testing_support::EngineFixture {
protected:
    fs::path Copy(const std::string& name) {
        // The copy goes into the fixture's data folder, as the tool rewrites the file it is given.
        fs::path to = fs::path(dataRoot()) / name;
        fs::copy_file(kPlan, to, fs::copy_options::overwrite_existing);
        return to;
    }
    static Transform* Find(Scene& scene, const std::string& path) {
        // The path is looked up below the root called "Town" and must not name that root itself.
        // Null means that no such root exists or that the path leads nowhere.
        for (SceneObject* root : scene.roots())
            if (root->name == "Town") return root->transform().Find(path);
        return nullptr;
    }
};

TEST_F(TownRoundTripTest, WiringThePlanMakesTheCommittedTownAndASecondRunChangesNothing) {
    const fs::path file = Copy("Town.json");
    ASSERT_TRUE(Wire(file));
    const std::string once = Text(file);
    // Guards the next checks: commands that exit with 0 but change nothing would leave the plan's
    // text here.
    EXPECT_NE(once, Text(kPlan));
    EXPECT_EQ(once, Text(kWired)) << "the town in City is what the tool makes of the plan; run "
                                     "tools/assetgen/town_assets.py --scene-tool <scene_tool>";
    ASSERT_TRUE(Wire(file));
    // The second wiring starts from an already wired file, so a road added or split twice would
    // show as a difference in the text.
    EXPECT_EQ(Text(file), once);
}

TEST_F(TownRoundTripTest, EveryMarkerIsTypedByItsNameAndLinksItsRoadsEndToItsIntersection) {
    const fs::path file = Copy("Town.json");
    ASSERT_TRUE(Wire(file));
    auto scene = Scenes::OpenForEdit(file.string());
    ASSERT_TRUE(scene);
    Transform* traffic = Find(*scene, "Traffic");
    ASSERT_TRUE(traffic);
    auto manager = traffic->gameObject().GetComponent<TrafficTest>();
    ASSERT_TRUE(manager);

    std::vector<Ref<Spline>> roads = traffic->gameObject().GetComponentsInChildren<Spline>(true);
    // The counts are pinned to the plan. A generator change that adds a road must change this
    // number and the 28 markers at the end of the test.
    ASSERT_EQ(roads.size(), 14u);
    EXPECT_EQ(manager->roads.size(), roads.size());
    // Comparing neighbours is enough to prove the whole order. Strictly less than 0 also rules out
    // two roads with equal names.
    for (size_t i = 1; i < manager->roads.size(); ++i)
        EXPECT_LT(TrafficTest::CompareNames(manager->roads[i - 1]->gameObject().name,
                                            manager->roads[i]->gameObject().name),
                  0);
    auto cubes = traffic->gameObject().GetComponentsInChildren<TrafficCube>(true);
    ASSERT_EQ(cubes.size(), 6u);
    // The lists are compared element by element, so the manager must hold the same intersections
    // in the same order as the search finds them.
    EXPECT_EQ(manager->trafficCubes, cubes);

    int splits = 0;
    for (auto& road : roads) {
        road->Refresh();
        SCOPED_TRACE(road->gameObject().name);
        // A road has two end points, so the rest come from splitting: 2 points add 0 and 5 points
        // add 3.
        splits += road->ControlPointCount() - 2;
        // Measures each pair of neighbouring points, stopping one short of the last. The limit is
        // 40, with 0.0001 of slack for float rounding.
        for (int i = 0; i + 1 < road->ControlPointCount(); ++i)
            EXPECT_LE(Vector3::Distance(road->GetControlPoint(i)->Position(), road->GetControlPoint(i + 1)->Position()),
                      40.0001f);
        EXPECT_TRUE(TrafficControlPoint::LinkOf(*road->FirstVisibleControlPoint()));
        EXPECT_TRUE(TrafficControlPoint::LinkOf(*road->LastVisibleControlPoint()));
    }
    EXPECT_GT(splits, 0) << "the plan's long streets were split";

    // Each road has one marker at each end: "_out" where it leaves, "_in" where it arrives.
    std::set<std::string> seen;
    int markers = 0;
    for (auto& cube : cubes) {
        // Pointers let one loop walk the four sides without copying their lists.
        for (auto* side : {&cube->up, &cube->down, &cube->right, &cube->left}) {
            for (auto& end : *side) {
                // Fatal, unlike most checks here, because the lines below dereference the marker;
                // the same holds for its road.
                ASSERT_TRUE(end);
                ++markers;
                const std::string& name = end->gameObject().name;
                SCOPED_TRACE(name);
                EXPECT_EQ(end->transform().parent(), &cube->transform());
                ASSERT_TRUE(end->road);
                // The part before the first underscore names the road: "Road1_out" gives "Road1".
                // Without an underscore the whole name is compared, and the suffix check below
                // then fails.
                EXPECT_EQ(name.substr(0, name.find('_')), end->road->gameObject().name) << "bound to its own road";
                const bool out = EndsWith(name, "_out");
                ASSERT_TRUE(out || EndsWith(name, "_in"));
                EXPECT_EQ(end->roadType, out ? RoadData::RoadType::OUT : RoadData::RoadType::IN);
                // A road leaves from its first point and arrives at its last, so the marker's
                // direction decides which end must link back to this intersection.
                auto point = out ? end->road->FirstVisibleControlPoint() : end->road->LastVisibleControlPoint();
                EXPECT_EQ(TrafficControlPoint::LinkOf(*point), cube);
                EXPECT_TRUE(seen.insert(name).second) << "listed once";
            }
        }
    }
    // 14 roads with two ends each. Together with the set of seen names this shows that no end is
    // missing and none is listed twice.
    EXPECT_EQ(markers, 28);
}

// An assets folder of its own: the game's, but for the town, which is the plan wired by the tool
// with spawn markers laid by the authoring command too.
class TownPlayTest : public testing_support::EngineFixture {
protected:
    // Options() is static because it runs before the base class, and so the object, has been
    // built.
    TownPlayTest() : EngineFixture(Options()) {}
    static testing_support::FixtureOptions Options() {
        testing_support::FixtureOptions o;
        o.assetsRoot = Root().string();
        return o;
    }
    // The process id keeps test processes running side by side out of each other's folders, and
    // gives the same path on each call within one process.
    static fs::path Root() { return fs::temp_directory_path() / ("cw-town-play-" + std::to_string(::getpid())); }

    // Runs once before the first fixture of this suite is built, so the folder already exists when
    // Options() names it as the assets root.
    static void SetUpTestSuite() {
        const fs::path root = Root();
        // Clears what an earlier process with the same id may have left; creating the links and
        // copying the plan would fail on existing entries.
        fs::remove_all(root);
        const fs::path traffic = root / "templates" / "Traffic";
        fs::create_directories(traffic);
        // The game's assets are linked, not copied. "templates" and "Traffic" are made as real
        // folders, since through a linked folder the tool would write its Town.json into the
        // game's own assets.
        for (auto& e : fs::directory_iterator(kAssets))
            if (e.path().filename() != "templates") fs::create_directory_symlink(e.path(), root / e.path().filename());
        for (auto& e : fs::directory_iterator(kAssets / "templates"))
            if (e.path().filename() != "Traffic") fs::create_symlink(e.path(), root / "templates" / e.path().filename());
        for (auto& e : fs::directory_iterator(kAssets / "templates" / "Traffic"))
            if (e.path().filename() != "Town.json") fs::create_symlink(e.path(), traffic / e.path().filename());
        const fs::path file = traffic / "Town.json";
        fs::copy_file(kPlan, file);
        // Wire reports its own failure, so the short circuit avoids a second message and keeps the
        // marker command off a badly wired file.
        if (Wire(file) && Tool(file, "MakeCreatCarPoint") != 0) ADD_FAILURE() << "MakeCreatCarPoint failed";
    }
    // remove_all deletes the links themselves and does not follow them, so the game's assets stay.
    static void TearDownTestSuite() { fs::remove_all(Root()); }
};

TEST_F(TownPlayTest, TheSavedTownDrivesWithOneSetOfSpawnMarkersAndEveryRoadEndLinked) {
    Scenes::SetBuildList({"FlatGround"});
    Scenes::LoadScene("FlatGround");
    StepFrames(1, 0.02f);
    auto town = Instantiate(Templates::Load("Traffic/Town"));
    ASSERT_TRUE(town);
    auto camera = SceneObject::Create("ChaseCamera");
    camera->transform().SetPosition({0, 5, -10});
    auto rig = town->transform().Find("CameraCtrl")->gameObject().GetComponent<CameraRigCollider>();
    ASSERT_TRUE(rig);
    // The rig gets its target before any frame runs with the town in place.
    rig->target = Ref<Transform>(&camera->transform());
    auto manager = town->transform().Find("Traffic")->gameObject().GetComponent<TrafficTest>();
    ASSERT_TRUE(manager);
    // Taken before the next frame, because the play-time set replaces these markers.
    const size_t savedMarkers = manager->makeList.size();
    ASSERT_GT(savedMarkers, 0u) << "the saved file holds the authoring command's markers";

    // 25 frames of 0.02 s make 0.5 s.
    StepFrames(25, 0.02f);  // past the 0.1 s wait for the play-time markers
    int holders = 0;
    // Each comparison adds 0 or 1. A total of 2 would mean the saved holder was left beside the
    // new one.
    for (Transform* child : manager->transform().children()) holders += child->gameObject().name == "CarPoints";
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(manager->makeList.size(), savedMarkers) << "the play-time set replaced the saved one";

    ASSERT_FALSE(manager->carList.empty()) << "the camera's box spawned cars";
    std::vector<Vector3> start;
    std::vector<Ref<Spline>> firstRoad;
    // Entry i of both lists belongs to carList[i]; the loop after the drive relies on that.
    for (auto& car : manager->carList) {
        start.push_back(car->transform().position());
        firstRoad.push_back(car->trafficWay);
    }
    StepFrames(1500, 0.02f);  // 30 s: cars reach road ends and turn
    int moved = 0, turned = 0;
    for (size_t i = 0; i < start.size(); ++i) {
        auto& car = manager->carList[i];
        // A car destroyed during the drive reads as null and is passed over.
        if (!car) continue;
        // Measures the straight line from the start, not the distance driven, so a car that
        // circled back does not count as moved.
        moved += Vector3::Distance(car->transform().position(), start[i]) > 20;
        turned += car->trafficWay != firstRoad[i];
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(turned, 0) << "a car took the next road its intersection offered";
    EXPECT_FALSE(log.Contains("now TrafficCube is Null")) << "every road end a car reached was linked";
}

}  // namespace
