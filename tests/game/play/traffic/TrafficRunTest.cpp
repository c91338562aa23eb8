// The test network end to end: the camera rig drives its loop, cars spawn at markers, drive,
// stop at the red light, turn at the intersections, go back to the pool and come back; the same
// seed gives the same car poses after 60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Random.h"
#include "game/play/traffic/TrafficLightControl.h"
#include "tests/game/play/traffic/TrafficKit.h"

using namespace engine;
using traffictest::TrafficFixture;

namespace {

// Loads the traffic network from JSON into the running scene, steps it for a minute of game time
// and tallies what the cars do, then repeats it after a restart and compares the two runs. Drive
// looks at the listed cars after each step and detects events by comparing a car's state with the
// one remembered for it from the step before. The first run is also held to minimum counts, so a
// network in which nothing happens cannot pass merely by being repeatable.
struct Pose {
    std::string name;
    bool active;
    Vector3 position;
    Quaternion rotation;
};

struct TrafficRun {
    std::vector<Pose> poses;
    size_t created = 0;
    size_t maxPooled = 0;
    // Counts changes from inactive to active; a car's first activation is not one.
    int reuses = 0;
    int turns = 0;                // road changes at an intersection
    int redStops = 0;             // a car standing in front of the red light
    std::set<std::string> roads;  // driven by some car
};

class TrafficRunTest : public TrafficFixture {
protected:
    TrafficRun Drive(uint32_t seed, float seconds) {
        Json file;
        const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "TrafficNetwork.json";
        EXPECT_TRUE(assets::ReadFile(path.string(), file));
        // Seeding comes before the trees are read, so random draws made while the scene comes up
        // already belong to the seeded sequence.
        Random::InitState(seed);
        assets::ReadTrees(file, *Scenes::LoadedScenes().back(), nullptr, "traffic network", true);
        TrafficRun run;
        auto manager = FindObjectOfType<TrafficTest>();
        auto light = FindObjectOfType<TrafficLightControl>();
        EXPECT_TRUE(manager && light);
        // Drive returns a value, so gtest's ASSERT macros cannot be used in it; this return keeps
        // the loop from dereferencing a missing manager or light.
        if (!manager || !light) return run;
        std::map<NpcCarAI*, Ref<Spline>> lastRoad;
        std::map<NpcCarAI*, bool> wasActive, stoppedAtRed;
        // Adding 0.5 rounds to the nearest frame: a quotient of 2999.9998 gives 3000, not 2999.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int f = 0; f < frames; ++f) {
            Steps(1);
            run.maxPooled = std::max(run.maxPooled, manager->nousecar.size());
            for (const Ref<NpcCarAI>& car : manager->carList) {
                if (!car) continue;
                NpcCarAI* key = car.get();
                const bool active = car->gameObject().activeInHierarchy();
                // The count check comes first because wasActive[key] would insert an entry for a
                // car not seen before.
                if (active && wasActive.count(key) && !wasActive[key]) ++run.reuses;
                wasActive[key] = active;
                if (!active) continue;
                if (car->trafficWay) run.roads.insert(car->trafficWay->gameObject().name);
                // A reference into the map, so the assignment below updates the record. It starts
                // empty, and a car's first road is therefore no turn.
                auto& last = lastRoad[key];
                if (last && car->trafficWay != last && car->nowTrafficCube) ++run.turns;
                last = car->trafficWay;
                // Road03 comes down x = -3 to the light's trigger at z = 16.
                const Vector3 p = car->transform().position();
                const bool waiting = light->RedLightState() && car->speed == 0 && std::abs(p.x + 3) < 1.5f &&
                                     p.z > 16 && p.z < 40;
                // Counts only the step on which the wait begins: a car standing for 100 steps adds
                // one.
                if (waiting && !stoppedAtRed[key]) ++run.redStops;
                stoppedAtRed[key] = waiting;
            }
        }
        run.created = manager->carList.size();
        for (const Ref<NpcCarAI>& car : manager->carList)
            if (car)
                run.poses.push_back({car->gameObject().name, car->gameObject().activeSelf(), car->transform().position(),
                                     car->transform().rotation()});
        return run;
    }
};

TEST_F(TrafficRunTest, CarsSpawnDriveStopAtRedTurnArePooledAndComeBackAndTheSameSeedGivesTheSamePoses) {
    const TrafficRun first = Drive(20261228, 60);
    EXPECT_EQ(first.created, 4u) << "maxCars of the test network";
    EXPECT_GE(first.maxPooled, 1u);
    EXPECT_GE(first.reuses, 1);
    EXPECT_GE(first.turns, 1);
    EXPECT_GE(first.redStops, 1);
    EXPECT_GE(first.roads.size(), 3u);
    // Null entries count in created but get no pose, so equal sizes mean that the list held none.
    ASSERT_EQ(first.poses.size(), first.created);

    // The poses in first are copies of names and values, so they outlive the objects the restart
    // removes.
    Restart();
    const TrafficRun second = Drive(20261228, 60);
    ASSERT_EQ(second.poses.size(), first.poses.size());
    for (size_t i = 0; i < first.poses.size(); ++i) {
        SCOPED_TRACE(first.poses[i].name);
        EXPECT_EQ(second.poses[i].name, first.poses[i].name);
        EXPECT_EQ(second.poses[i].active, first.poses[i].active);
        EXPECT_EQ(second.poses[i].position, first.poses[i].position);
        EXPECT_LT(Quaternion::Angle(second.poses[i].rotation, first.poses[i].rotation), 1e-4f);
    }
    EXPECT_EQ(second.reuses, first.reuses);
    EXPECT_EQ(second.turns, first.turns);
}

}  // namespace
