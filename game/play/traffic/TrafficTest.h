#pragma once
// The traffic manager of a level scene: lays spawn markers along its roads 0.1 s after its first
// frame, spawns cars at markers the camera rig enters (up to maxCars, then only from the pool)
// and takes cars back into a first-in, first-out pool.
#include <string>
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
    void MakeCreatCarPoint();                                       // builds the markers under "CarPoints"
    void Init();                                                    // MakeCreatCarPoint

protected:
    void Start() override;  // single, intersections renamed by index, Init after 0.1 s

private:
    static void PlaceCar(NpcCarAI& ai, engine::Vector3 forwd, engine::Vector3 point,
                         const engine::Ref<engine::SplineControlPoint>& target);
    bool loggedNoTemplates_ = false;
};
