#pragma once
// The driver of one computer-controlled car. Each physics step it fades, watches its height and
// tilt, looks 20 units ahead with three rays, brakes or speeds up, steers towards its next
// control point and moves itself along its forward. At a road's end it asks the intersection
// for the next road. A parking car (isParkingNpcAi) waits for its trigger, drives its one road
// and fades out at the end.
#include <limits>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "game/play/traffic/RoadData.h"

class TrafficCube;

class NpcCarAI : public engine::Component {
    ENGINE_COMPONENT(NpcCarAI, engine::Component)

public:
    engine::LayerMask raycastLayers;       // what the look-ahead rays can hit
    int tightRayDistance = 20;             // ray length, units
    int tightRayAngle = 10;                // degrees of the side rays off straight ahead
    float carTargetTriggerSpeedScale = 0.1f;  // on speed and turning while the player's car is near
    float speed = 10;                      // units per second now
    float maxSpeed = 10;                   // cruising speed, units per second
    float detalSpeed = 10;                 // speed changes by up to 2 x this per second
    int angleDir = 0;                      // steering of this step: +1 right, -1 left, 0 straight
    float targetRange = 1;                 // a point within this horizontal distance is reached
    engine::Ref<engine::Spline> trafficWay;      // the road driven
    engine::Ref<engine::Transform> nowTarget;    // the control point driven to
    engine::Vector3 nowTargetPosition;           // the point aimed at
    RoadData::RoadLaneState currentRoadLaneState = RoadData::RoadLaneState::RightLane;
    float roadLaneOffset = 0;
    int nowTargetNumber = 0;               // index of nowTarget on the road
    engine::Vector3 point;                 // aim point in the car's coordinates, this step
    float distance = 0;                    // horizontal distance to the aim point, this step
    float minDistance = std::numeric_limits<float>::infinity();  // closest approach to this target
    engine::Ref<engine::Transform> myTransfrom;
    float scale = 0.02f;                   // steering dead zone, as a fraction of distance
    engine::Ref<TrafficCube> nowTrafficCube;
    bool iscanuse = false;                 // may drive
    bool hasCarInF = false;                // something blocks the way this step
    float reBacktime = 1;                  // seconds until iscanuse comes back; idle at 0 or below
    float recycleTime = 10;                // seconds tipped over before pooling; also sets the pause after a hit
    float recycleLeftTime = 0;             // seconds tipped over without a break
    float keeptime = 0;                    // seconds spent at height 2 or more, over the car's whole life
    float rotationSpeed = 20;              // turning gain
    engine::Ref<engine::SceneObject> rayOrignPosition;  // local position = ray start in car coordinates
    std::vector<engine::Ref<engine::MeshRenderer>> bodyMeshRenders;
    float bodyAlphaChangeSpeed = 1;        // alpha per second
    float bodyAlpha = 1;
    std::vector<engine::MaterialPtr> bodyShareMaterial;  // shared materials saved before the first fade
    bool inShowing = false;
    bool inDisappearing = false;
    bool isParkingNpcAi = true;            // cleared by the traffic manager for its cars
    std::vector<engine::Ref<engine::Collider>> carTargetTriggerCollider;  // player-car colliders inside

    void Init();           // onto its road: aim at nowTarget (or the first point), drive or wait
    void ResetCar();       // down to height 0, upright with its heading, reBacktime 0
    void InitBodyRender();  // every mesh renderer of the car's hierarchy
    void SetAlphaFrom0To1();  // starts the fade-in
    void SetAlphaFrom1To0();  // (re)starts the fade-out, which ends with the car's removal
    void SaveShareMaterial();  // once, while the list is empty
    void LoadShareMaterial();  // the renderers share their saved materials again
    void StartParkingNpc();    // lets the car drive

    // Whether this ray hit stops the car: road surfaces never, a light's trigger only while red
    // and facing the car within 45 degrees, anything else always.
    bool HitBlocks(const engine::RaycastHit& hit) const;
    // One of the offered roads, drawn uniformly by index (an entry listed twice weighs double);
    // empty for an empty list.
    static engine::Ref<engine::Spline> PickRoad(const std::vector<engine::Ref<engine::Spline>>& roads);

protected:
    void Start() override;        // caches, collects renderers, Init after 0.1 s
    void FixedUpdate() override;  // the step described above
    void OnDisable() override;    // forgets player colliders (no exits reach an inactive car)
    void OnCollisionEnter(const engine::Collision& collision) override;  // pause after a hit
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;  // the camera rig leaving pools or fades the car

private:
    void WriteAlpha(float alpha);
    void Aim();
    void LookAhead();
    void Arrive();
    void Pool();
    bool loggedNoRoad_ = false;
};
