/*
 * Drives one traffic car from FixedUpdate, which runs its stages in a fixed order: fading, height
 * and tilt checks, pause countdown, look-ahead and speed, and then, only if the car may drive,
 * steering, arrival and movement. Init must first give it a road and a target; Arrive then moves
 * the target on from point to point and road to road. Collision and trigger callbacks do not move
 * the car: they change iscanuse, reBacktime, the fade state or the list of player colliders, which
 * the next step reads, or hand the car to the pool.
 */
#include "game/play/traffic/NpcCarAI.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/traffic/TrafficControlPoint.h"
#include "game/play/traffic/TrafficCube.h"
#include "game/play/traffic/TrafficLightControl.h"
#include "game/play/traffic/TrafficTest.h"

using engine::Ref;
using engine::Vector3;

ENGINE_REGISTER(NpcCarAI) {
    t.Field("raycastLayers", &NpcCarAI::raycastLayers);
    t.Field("tightRayDistance", &NpcCarAI::tightRayDistance);
    t.Field("tightRayAngle", &NpcCarAI::tightRayAngle);
    t.Field("carTargetTriggerSpeedScale", &NpcCarAI::carTargetTriggerSpeedScale);
    t.Field("speed", &NpcCarAI::speed);
    t.Field("maxSpeed", &NpcCarAI::maxSpeed);
    t.Field("detalSpeed", &NpcCarAI::detalSpeed);
    t.Field("angleDir", &NpcCarAI::angleDir);
    t.Field("targetRange", &NpcCarAI::targetRange);
    t.Field("trafficWay", &NpcCarAI::trafficWay);
    t.Field("nowTarget", &NpcCarAI::nowTarget);
    t.Field("nowTargetPosition", &NpcCarAI::nowTargetPosition);
    t.Field("currentRoadLaneState", &NpcCarAI::currentRoadLaneState);
    t.Field("roadLaneOffset", &NpcCarAI::roadLaneOffset);
    t.Field("nowTargetNumber", &NpcCarAI::nowTargetNumber);
    t.Field("point", &NpcCarAI::point);
    t.Field("distance", &NpcCarAI::distance);
    t.Field("minDistance", &NpcCarAI::minDistance);
    t.Field("myTransfrom", &NpcCarAI::myTransfrom);
    t.Field("scale", &NpcCarAI::scale);
    t.Field("nowTrafficCube", &NpcCarAI::nowTrafficCube);
    t.Field("iscanuse", &NpcCarAI::iscanuse);
    t.Field("hasCarInF", &NpcCarAI::hasCarInF);
    t.Field("reBacktime", &NpcCarAI::reBacktime);
    t.Field("recycleTime", &NpcCarAI::recycleTime);
    t.Field("recycleLeftTime", &NpcCarAI::recycleLeftTime);
    t.Field("keeptime", &NpcCarAI::keeptime);
    t.Field("rotationSpeed", &NpcCarAI::rotationSpeed);
    t.Field("rayOrignPosition", &NpcCarAI::rayOrignPosition);
    t.Field("bodyMeshRenders", &NpcCarAI::bodyMeshRenders);
    t.Field("bodyAlphaChangeSpeed", &NpcCarAI::bodyAlphaChangeSpeed);
    t.Field("bodyAlpha", &NpcCarAI::bodyAlpha);
    t.Field("bodyShareMaterial", &NpcCarAI::bodyShareMaterial);
    t.Field("inShowing", &NpcCarAI::inShowing);
    t.Field("inDisappearing", &NpcCarAI::inDisappearing);
    t.Field("isParkingNpcAi", &NpcCarAI::isParkingNpcAi);
    t.Field("carTargetTriggerCollider", &NpcCarAI::carTargetTriggerCollider);
    t.Method("Init", &NpcCarAI::Init);
    t.Method("ResetCar", &NpcCarAI::ResetCar);
    t.Method("InitBodyRender", &NpcCarAI::InitBodyRender);
    t.Method("SetAlphaFrom0To1", &NpcCarAI::SetAlphaFrom0To1);
    t.Method("SetAlphaFrom1To0", &NpcCarAI::SetAlphaFrom1To0);
    t.Method("SaveShareMaterial", &NpcCarAI::SaveShareMaterial);
    t.Method("LoadShareMaterial", &NpcCarAI::LoadShareMaterial);
    t.Method("StartParkingNpc", &NpcCarAI::StartParkingNpc);
}

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kHighUp = 2;          // units; at or above it the car counts as thrown up
constexpr float kHighUpSeconds = 5;   // up there longer than this, it stops for good
constexpr float kTippedDegrees = 50;  // tilt beyond which the car lies on its side
constexpr float kPassedMargin = 0.25f;  // moving away this much past the closest approach passes a point
constexpr float kLightFacingDegrees = 45;

bool IsRoadSurface(const std::string& name) {
    return name == "Street_Straight" || name == "Rectangle001" || name == "Street_Straight_EnterTrigger";
}

// Height is left out, so a car bouncing on its springs or a control point set above the road does
// not change the distance.
float Horizontal(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void NpcCarAI::Start() {
    myTransfrom = Ref<engine::Transform>(&transform());
    InitBodyRender();
    // iscanuse starts out false and reBacktime at 1 second, so with the defaults the car does not
    // drive before Init has set its target.
    Invoke("Init", 0.1f);
}

// The position is copied once, so a control point that moves later is not followed. Without a
// target the car aims at its own position.
void NpcCarAI::Aim() { nowTargetPosition = nowTarget ? nowTarget->position() : transform().position(); }

void NpcCarAI::Init() {
    minDistance = kInfinity;
    currentRoadLaneState = RoadData::RoadLaneState::middleLane;
    roadLaneOffset = 0;
    // The warning is logged once per car however often Init runs. FixedUpdate tests the road
    // again, because the pause countdown can set iscanuse back to true.
    if (!trafficWay || trafficWay->ControlPointCount() == 0) {
        if (!loggedNoRoad_)
            engine::Log::Warning("NpcCarAI " + gameObject().name + ": no road (trafficWay), the car stays still", this);
        loggedNoRoad_ = true;
        iscanuse = false;
        return;
    }
    // The index stays -1 when there is no target, when it carries no control point or when that
    // point lies on another road; the car then starts at point 0.
    int index = -1;
    if (nowTarget)
        if (auto p = nowTarget->gameObject().GetComponent<engine::SplineControlPoint>()) index = trafficWay->IndexOf(*p);
    if (index < 0) {
        if (nowTarget)
            engine::Log::Warning("NpcCarAI " + gameObject().name + ": nowTarget is not a point of its road, first point taken",
                                 this);
        index = 0;
        nowTarget = Ref<engine::Transform>(&trafficWay->GetControlPoint(0)->transform());
    }
    nowTargetNumber = index;
    Aim();
    if (isParkingNpcAi) {
        iscanuse = false;
        // Keeps the countdown from releasing the car: 10000 seconds are nearly three hours.
        // StartParkingNpc sets iscanuse itself and does not wait for it.
        reBacktime = 10000;
    } else {
        iscanuse = true;
    }
}

void NpcCarAI::ResetCar() {
    const Vector3 p = transform().position();
    transform().SetPosition(Vector3(p.x, 0, p.z));
    transform().SetRotation(engine::Quaternion::Euler(0, transform().eulerAngles().y, 0));
    // Zero makes the countdown idle but does not let the car drive, since only a step from above
    // zero down to it sets iscanuse.
    reBacktime = 0;
}

void NpcCarAI::InitBodyRender() { bodyMeshRenders = GetComponentsInChildren<engine::MeshRenderer>(true); }

// Written to each renderer's own material instance, so other cars with the same shared material do
// not fade along.
void NpcCarAI::WriteAlpha(float alpha) {
    for (auto& r : bodyMeshRenders)
        if (r) r->GetMaterialInstance().SetFloat("_Alpha", alpha);
}

void NpcCarAI::SetAlphaFrom0To1() {
    // Must come before the first WriteAlpha, which works on instances; afterwards the shared
    // materials could no longer be read from the renderers.
    SaveShareMaterial();
    bodyAlpha = 0;
    inShowing = true;
    WriteAlpha(0);
}

// Each call starts again from full opacity, so calling it every step holds the car at 1. Nothing
// is saved here, as the car is removed at the end of the fade.
void NpcCarAI::SetAlphaFrom1To0() {
    bodyAlpha = 1;
    inDisappearing = true;
    WriteAlpha(1);
}

void NpcCarAI::SaveShareMaterial() {
    if (!bodyShareMaterial.empty()) return;
    // A missing renderer still gets an empty entry, because LoadShareMaterial pairs the two lists
    // by index.
    for (auto& r : bodyMeshRenders) bodyShareMaterial.push_back(r ? r->sharedMaterial : nullptr);
}

void NpcCarAI::LoadShareMaterial() {
    if (bodyShareMaterial.empty()) return;
    for (size_t i = 0; i < bodyMeshRenders.size() && i < bodyShareMaterial.size(); ++i)
        if (bodyMeshRenders[i] && bodyShareMaterial[i]) bodyMeshRenders[i]->SetSharedMaterial(bodyShareMaterial[i]);
}

void NpcCarAI::StartParkingNpc() { iscanuse = true; }

void NpcCarAI::Pool() {
    if (Ref<TrafficTest> manager = TrafficTest::single) {
        manager->SetNoActive(Ref<engine::SceneObject>(&gameObject()));
        return;
    }
    engine::Log::Warning("NpcCarAI " + gameObject().name + ": no traffic manager to take the car back", this);
}

bool NpcCarAI::HitBlocks(const engine::RaycastHit& hit) const {
    if (!hit.collider) return false;
    const engine::SceneObject& other = hit.collider->gameObject();
    if (IsRoadSurface(other.name)) return false;
    if (other.name == "TrafficLightTrigger") {
        // Compares the two forward directions: a trigger turned 30 degrees from the car's heading
        // counts, one turned 45 or more belongs to other traffic.
        if (Vector3::Angle(transform().forward(), other.transform().forward()) >= kLightFacingDegrees) return false;
        engine::Transform* parent = other.transform().parent();
        if (!parent) return false;
        // The light's state is on the trigger's parent. Without a parent or a light control there,
        // the trigger does not stop the car.
        Ref<TrafficLightControl> light = parent->gameObject().GetComponent<TrafficLightControl>();
        return light && light->RedLightState();
    }
    return true;
}

void NpcCarAI::LookAhead() {
    hasCarInF = false;
    // The marker's local position is read as a point in the car's coordinates, so it turns and
    // moves with the car; without a marker the rays start at the car's own position.
    const Vector3 origin = rayOrignPosition ? transform().TransformPoint(rayOrignPosition->transform().localPosition())
                                            : transform().position();
    const Vector3 forward = transform().forward();
    const Vector3 up = transform().up();
    const float angle = static_cast<float>(tightRayAngle);
    const Vector3 directions[3] = {forward, engine::Quaternion::AngleAxis(angle, up) * forward,
                                   engine::Quaternion::AngleAxis(-angle, up) * forward};
    // One blocking ray is enough. With 20 units and 10 degrees the side rays end about 3.5 units
    // to the left and right of the middle one.
    for (const Vector3& dir : directions) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(origin, dir, hit, static_cast<float>(tightRayDistance), raycastLayers) &&
            HitBlocks(hit))
            hasCarInF = true;
    }
}

void NpcCarAI::Arrive() {
    ++nowTargetNumber;
    if (nowTargetNumber < trafficWay->ControlPointCount()) {
        // The closest approach belongs to the old point. Left at 1, it would make a new point 15
        // units away count as passed on the next step, since 15 > 1 + 0.25.
        minDistance = kInfinity;
        nowTarget = Ref<engine::Transform>(&trafficWay->GetControlPoint(nowTargetNumber)->transform());
        Aim();
        return;
    }
    // A parking car asks for no further road; at 1 alpha per second its fade takes about a second.
    if (isParkingNpcAi) {
        nowTargetNumber = 0;
        SetAlphaFrom1To0();
        return;
    }
    // nowTargetNumber is now one past the end, so the point just reached, the road's last, is one
    // below it. The link to the intersection is looked up from that point.
    Ref<engine::SplineControlPoint> passed = trafficWay->GetControlPoint(nowTargetNumber - 1);
    nowTrafficCube = passed ? TrafficControlPoint::LinkOf(*passed) : Ref<TrafficCube>();
    if (!nowTrafficCube) {
        const engine::Transform* parent = passed ? passed->transform().parent() : nullptr;
        engine::Log::Info((passed ? passed->gameObject().name : std::string()) + " ->> now TrafficCube is Null! -->>" +
                                 (parent ? parent->gameObject().name : std::string()),
                             this);
    } else {
        Ref<engine::Spline> chosen = PickRoad(nowTrafficCube->ReturnCanUseRoad(trafficWay, currentRoadLaneState, false));
        // A road without control points is refused, because point 0 is read just below.
        if (chosen && chosen->ControlPointCount() > 0) trafficWay = chosen;
    }
    // With no road offered (or no link) the car keeps its road and heads back to its first point.
    nowTargetNumber = 0;
    minDistance = kInfinity;
    nowTarget = Ref<engine::Transform>(&trafficWay->GetControlPoint(0)->transform());
    Aim();
}

Ref<engine::Spline> NpcCarAI::PickRoad(const std::vector<Ref<engine::Spline>>& roads) {
    // Also keeps the modulo below from dividing by zero.
    if (roads.empty()) return {};
    const int n = static_cast<int>(roads.size());
    // The remainder is always a valid index: with 3 roads a draw of 200 gives 200 % 3 = 2, the
    // last one.
    return roads[static_cast<size_t>(engine::Random::Range(0, 100 * n) % n)];
}

// Everything before the test of iscanuse also runs for a paused or waiting car, so it still fades,
// is pooled when it lies on its side and has its speed updated.
void NpcCarAI::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    // 1. Fade-in, then back to the shared materials.
    if (inShowing && bodyAlpha < 1) {
        bodyAlpha += dt * bodyAlphaChangeSpeed;
        WriteAlpha(bodyAlpha);
        if (bodyAlpha >= 1) {
            inShowing = false;
            // The last step can overshoot, so the value is set to exactly 1, which also closes the
            // test above.
            bodyAlpha = 1;
            LoadShareMaterial();
        }
    }
    // 2. Fade-out, ending with the car's removal.
    if (inDisappearing && bodyAlpha > 0) {
        bodyAlpha -= dt * bodyAlphaChangeSpeed;
        if (bodyAlpha < 0) {
            bodyAlpha = 0;
            engine::Destroy(&gameObject());
            inDisappearing = false;
        }
        WriteAlpha(bodyAlpha);
    }
    // 3. Thrown up high: held at full opacity while there, then faded out.
    if (transform().position().y >= kHighUp) {
        SetAlphaFrom1To0();
        keeptime += dt;
        if (keeptime > kHighUpSeconds) {
            // The countdown would give iscanuse back at zero; 100000 seconds are about 28 hours,
            // so in practice the car never drives again.
            reBacktime = 100000;
            iscanuse = false;
        }
    }
    // 4. Lying on its side too long: back to the pool.
    if (Vector3::Angle(Vector3::up(), transform().up()) > kTippedDegrees) {
        // One step within 50 degrees of upright sets the time back to 0, so only an unbroken 10
        // seconds, by default, sends the car back.
        recycleLeftTime += dt;
        if (recycleLeftTime > recycleTime) {
            Pool();
            return;
        }
    } else {
        recycleLeftTime = 0;
    }
    // 5. Pause countdown.
    if (reBacktime > 0) {
        reBacktime -= dt;
        // Happens once, on the step that reaches zero. From then on the countdown leaves iscanuse
        // alone, and a collision can clear it again.
        if (reBacktime <= 0) iscanuse = true;
    }
    // 6, 7. Look ahead and brake or speed up.
    LookAhead();
    // With detalSpeed 10 the speed changes by 20 per second, so a car at 10 stops in half a
    // second, after about 2.5 units, well within the 20 units of its rays.
    speed = engine::Mathf::MoveTowards(speed, hasCarInF ? 0.0f : maxSpeed, 2 * detalSpeed * dt);
    // 8.
    if (!iscanuse || !trafficWay || trafficWay->SegmentCount() == 0) return;
    // 9. A driving car is a solid, simulated body. Mostly it is one already: its components are
    // looked at in place, by their registered types, and listed only to switch one on.
    bool colliderOff = false;
    engine::Rigidbody* body = nullptr;
    for (auto& c : gameObject().components()) {
        engine::Component* p = c.get();
        if (!p || p->IsDestroying()) continue;
        if (p->GetType().IsA(engine::Collider::StaticType())) {
            const auto* collider = static_cast<const engine::Collider*>(p);
            // Triggers are left out, so one that is switched off stays off.
            colliderOff = colliderOff || (!collider->isTrigger && !collider->enabled());
        } else if (!body && p->GetType().IsA(engine::Rigidbody::StaticType())) {
            body = static_cast<engine::Rigidbody*>(p);
        }
    }
    if (colliderOff) {
        for (auto& c : GetComponents<engine::Collider>())
            if (c && !c->isTrigger && !c->enabled()) c->SetEnabled(true);
        body = GetComponent<engine::Rigidbody>().get();
    }
    if (body && body->isKinematic) body->isKinematic = false;
    const bool playerNear = !carTargetTriggerCollider.empty();
    // 10. Steering, with a dead zone that widens with the distance.
    point = transform().InverseTransformPoint(nowTargetPosition);
    distance = Horizontal(transform().position(), nowTargetPosition);
    // With scale 0.02 and a target 50 units away the car steers only when the point is more than 1
    // unit to the side. Without this zone it would swing left and right around a straight course.
    if (point.x > distance * scale)
        angleDir = 1;
    else if (point.x < -distance * scale)
        angleDir = -1;
    else
        angleDir = 0;
    if (angleDir != 0) {
        // The turn grows with the speed, so a standing car does not rotate on the spot. At the
        // defaults and a step of 0.02 seconds it is 20 * 10 * 2 * 0.02 = 8 degrees, or 0.8 near
        // the player.
        float turn = static_cast<float>(angleDir) * rotationSpeed * speed * 2 * dt;
        if (playerNear) turn *= carTargetTriggerSpeedScale;
        transform().Rotate(Vector3::up(), turn, engine::Space::World);
    }
    // 11. Arrival: within range, or moving away from the closest approach.
    if (distance <= minDistance) minDistance = distance;
    if (distance <= targetRange || distance > minDistance + kPassedMargin) Arrive();
    // 12. Move.
    float move = speed * dt;
    if (playerNear) move *= carTargetTriggerSpeedScale;
    transform().Translate(transform().forward() * move, engine::Space::World);
}

// A collider left in the list would keep a car that is used again at a tenth of its speed with no
// player near.
void NpcCarAI::OnDisable() { carTargetTriggerCollider.clear(); }

void NpcCarAI::OnCollisionEnter(const engine::Collision& collision) {
    // A car that is already paused ignores further hits, so they do not lengthen the pause.
    if (!collision.collider || !iscanuse) return;
    if (collision.collider->gameObject().layer == engine::Layers::NameToLayer("Ground")) return;
    iscanuse = false;
    // Three seconds longer than the tipping limit: a car knocked over by the hit is pooled after
    // 10 seconds on its side, before the pause of 13 can let it drive.
    reBacktime = recycleTime + 3;
}

void NpcCarAI::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger) return;
    // The player's car may have several colliders, so each is listed by itself and the car stays
    // slow until the last has left.
    if (other.gameObject().layer == engine::Layers::NameToLayer("PlayerCar"))
        carTargetTriggerCollider.push_back(Ref<engine::Collider>(&other));
}

void NpcCarAI::OnTriggerExit(engine::Collider& other) {
    // Tested before isTrigger, so the rig counts whether or not its collider is a trigger.
    if (other.gameObject().name == "CameraCtrl") {
        if (isParkingNpcAi)
            SetAlphaFrom1To0();
        else
            Pool();
        return;
    }
    if (other.isTrigger) return;
    if (other.gameObject().layer != engine::Layers::NameToLayer("PlayerCar")) return;
    auto it = std::find(carTargetTriggerCollider.begin(), carTargetTriggerCollider.end(), Ref<engine::Collider>(&other));
    if (it != carTargetTriggerCollider.end()) carTargetTriggerCollider.erase(it);
}
