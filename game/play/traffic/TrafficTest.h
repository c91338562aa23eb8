#pragma once
// The traffic manager of a level scene: lays spawn markers along its roads 0.1 s after its first
// frame, spawns cars at markers the camera rig enters (up to maxCars, then only from the pool)
// and takes cars back into a first-in, first-out pool. Its authoring commands (run by scene_tool,
// saved with the scene) fill the lists, wire the road ends to their roads and intersections and
// split long straights.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/spline/Spline.h"
#include "game/play/traffic/CarMakerPoint.h"
#include "game/play/traffic/TrafficCube.h"

class NpcCarAI;

class TrafficTest : public engine::Component {
    ENGINE_COMPONENT(TrafficTest, engine::Component)

public:
    engine::Ref<engine::SceneObject> makeCarPoint;          // marker template: a trigger and a CarMakerPoint
    std::vector<engine::Ref<engine::Spline>> roads;         // the road network
    std::vector<engine::Ref<TrafficCube>> trafficCubes;     // the intersections
    std::vector<engine::Ref<engine::SceneObject>> car;      // car templates, each with an NpcCarAI
    std::vector<engine::Ref<NpcCarAI>> carList;             // every car created, in order; only grows
    std::vector<engine::Ref<engine::SceneObject>> nousecar;  // the pool, inactive cars, oldest first
    std::vector<engine::Ref<CarMakerPoint>> makeList;       // markers in creation order, named by index
    int maxCars = 10;
    float chance = 0.3f;                        // probability a marker spawns when the camera enters it
    float carMakerPointDistanceInterval = 30;   // marker spacing along a segment, units
    float maxStraighDistance = 40;              // longest straight the authoring actions leave, units

    // The manager of the current scene, set on its first frame; empty once it is gone.
    static engine::Ref<TrafficTest> single;

    // Spawns a new car or takes the oldest pooled one, with probability `chance`.
    void CreatCars(engine::Vector3 forwd, engine::Vector3 point, const engine::Ref<engine::SplineControlPoint>& target);
    void SetNoActive(const engine::Ref<engine::SceneObject>& car);  // into the pool, deactivated
    void CreatPoliceCar(int id);                                    // marker `id` never spawns again
    // Builds the markers under a new "CarPoints"; a set saved with the scene (the command run
    // while authoring) is replaced, markers and makeList entries both, never doubled.
    void MakeCreatCarPoint();
    void Init();  // MakeCreatCarPoint

    // Authoring commands.
    void ClearArray();              // empties roads and trafficCubes
    void SetTrafficCubeRoads();     // every listed marker: nearest road, its end's link, IN or OUT
    void ClearTrafficCubeRoads();   // clears every listed marker's road
    void RefreshRoadList();         // drops missing and inactive roads, then sorts by CompareNames
    void AddToRoadList();           // active road splines below the manager not yet listed
    void RefreshTrafficCubeList();  // drops missing and inactive intersections
    void AddToTrafficCubeList();    // active intersections below the manager not yet listed
    void CheckMaxStraightDistance();  // CheckRoadMaxStraightDistance on every listed road

    // The index in roads of the road with an end (first or last visible point) nearest to
    // position; ties keep the earlier road; missing roads and roads without points never win;
    // 0 when none does.
    int GetCloseKestilSplineIndex(engine::Vector3 position) const;
    // Inserts points 40 units after a point whose next one is over maxStraighDistance away, until
    // no gap is; logs each gap measured. Stops, with a warning, after kMaxInsertedPoints.
    void CheckRoadMaxStraightDistance(const engine::Ref<engine::Spline>& road);
    static constexpr int kMaxInsertedPoints = 1000;  // per road and run; 40 km of straight

    // The one rule for ordering names: ASCII case-insensitive, ties broken ordinally, so "road2"
    // sorts between "Road1" and "Road3" and the order never depends on the machine's locale.
    static int CompareNames(std::string_view a, std::string_view b);

protected:
    void Start() override;  // single, intersections renamed by index, Init after 0.1 s

private:
    static void PlaceCar(NpcCarAI& ai, engine::Vector3 forwd, engine::Vector3 point,
                         const engine::Ref<engine::SplineControlPoint>& target);
    bool loggedNoTemplates_ = false;
};
