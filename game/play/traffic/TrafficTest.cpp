/*
 * Populates the roads with cars and prepares the road network for it. Shortly after Start, spawn
 * markers are laid along the stretches between control points; CreatCars then takes a position,
 * direction and target, and builds a new car until maxCars is reached, after which it reuses cars
 * that SetNoActive has put in nousecar. The authoring half fills the road and intersection lists,
 * binds each road-end marker to the closest road and splits long stretches. Binding works on those
 * lists, so they have to be filled first.
 */
#include "game/play/traffic/TrafficTest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineControlPoint.h"
#include "game/play/traffic/NpcCarAI.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

ENGINE_REGISTER(TrafficTest) {
    t.Field("makeCarPoint", &TrafficTest::makeCarPoint);
    t.Field("roads", &TrafficTest::roads);
    t.Field("trafficCubes", &TrafficTest::trafficCubes);
    t.Field("car", &TrafficTest::car);
    t.Field("carList", &TrafficTest::carList);
    t.Field("nousecar", &TrafficTest::nousecar);
    t.Field("makeList", &TrafficTest::makeList);
    t.Field("maxCars", &TrafficTest::maxCars);
    t.Field("chance", &TrafficTest::chance);
    t.Field("carMakerPointDistanceInterval", &TrafficTest::carMakerPointDistanceInterval);
    t.Field("maxStraighDistance", &TrafficTest::maxStraighDistance);
    t.Method("Init", &TrafficTest::Init);
    t.Method("MakeCreatCarPoint", &TrafficTest::MakeCreatCarPoint);
    t.Method("CreatPoliceCar", &TrafficTest::CreatPoliceCar);
    using Action = void (TrafficTest::*)();
    // A scene open for authoring never ran its roads' start-up, so their points are gathered first.
    t.Command("MakeCreatCarPoint", {}, [](TrafficTest& m, engine::CommandContext&) {
        for (const Ref<engine::Spline>& road : m.roads)
            if (road) road->Refresh();
        m.MakeCreatCarPoint();
    });
    // The first entry spells out the pair type so that the braced entries after it can be
    // converted to it. The lambda captures the member pointer by value, because the loop variable
    // is gone by the time a command runs.
    for (auto [name, action] : {std::pair<const char*, Action>{"ClearArray", &TrafficTest::ClearArray},
                                {"SetTrafficCubeRoads", &TrafficTest::SetTrafficCubeRoads},
                                {"ClearTrafficCubeRoads", &TrafficTest::ClearTrafficCubeRoads},
                                {"RefreshRoadList", &TrafficTest::RefreshRoadList},
                                {"AddToRoadList", &TrafficTest::AddToRoadList},
                                {"RefreshTrafficCubeList", &TrafficTest::RefreshTrafficCubeList},
                                {"AddToTrafficCubeList", &TrafficTest::AddToTrafficCubeList},
                                {"CheckMaxStraightDistance", &TrafficTest::CheckMaxStraightDistance}})
        t.Command(name, {}, [action](TrafficTest& m, engine::CommandContext&) { (m.*action)(); });
}

Ref<TrafficTest> TrafficTest::single;

void TrafficTest::Start() {
    // The reference is shared by the whole class, so an instance that starts later takes it over.
    single = Ref<TrafficTest>(this);
    // The number is the position in trafficCubes, empty entries included: "Cube" at index 3
    // becomes "Cube3".
    for (size_t i = 0; i < trafficCubes.size(); ++i)
        if (trafficCubes[i]) trafficCubes[i]->gameObject().name += std::to_string(i);
    // The markers are computed from the roads' gathered points, which the roads' own start-up
    // supplies; the delay gives that time to run.
    Invoke("Init", 0.1f);
}

void TrafficTest::Init() { MakeCreatCarPoint(); }

void TrafficTest::MakeCreatCarPoint() {
    if (!makeCarPoint) {
        engine::Log::Warning("TrafficTest: no marker template (makeCarPoint), no spawn markers", this);
        return;
    }
    // A set saved with the scene goes: markers, holder and their makeList entries.
    std::vector<SceneObject*> saved;
    // Collected first and removed in a second loop, because destroying a child while walking the
    // child list would change the list under the loop.
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name == "CarPoints") saved.push_back(&child->gameObject());
    for (SceneObject* old : saved) {
        if (!engine::App::isPlaying()) {
            engine::DestroyImmediate(Ref<engine::Object>(old));
            continue;
        }
        old->SetActive(false);  // no spawning from it for the rest of this frame
        // Renamed because the object can outlast this call, and another call in the same frame
        // would otherwise pick it up again by its name.
        old->name = "CarPoints (replaced)";
        engine::Destroy(old);
    }
    // Cleared only when an old set was found. Without one, existing makeList entries stay and the
    // new markers are added behind them.
    if (!saved.empty()) makeList.clear();
    Ref<SceneObject> holder = SceneObject::Create("CarPoints");
    holder->transform().SetParent(&transform(), false);
    holder->transform().SetLocalPosition(Vector3::zero());
    holder->transform().SetLocalRotation(engine::Quaternion::identity());
    const float s = carMakerPointDistanceInterval;
    for (const Ref<engine::Spline>& road : roads) {
        if (!road) continue;
        const int count = road->ControlPointCount();
        for (int i = 0; i + 1 < count; ++i) {
            Ref<engine::SplineControlPoint> from = road->GetControlPoint(i);
            Ref<engine::SplineControlPoint> to = road->GetControlPoint(i + 1);
            if (!from || !to) continue;
            const Vector3 p0 = from->Position();
            const Vector3 delta = to->Position() - p0;
            const float length = delta.magnitude();
            // An interval of zero or less would keep the step loop from ending. Written as negated
            // comparisons, the tests also skip a stretch whose length is not a number.
            if (!(s > 0) || !(length > s)) continue;
            const Vector3 d = delta / length;
            // k by multiplication, so long roads collect no rounding in the spacing.
            for (int step = 0; static_cast<float>(step) * s + s < length; ++step) {
                // With s = 10 and a length of 35, steps 0, 1 and 2 pass (10, 20 and 30 are below
                // 35), giving markers at 0, 10 and 20. The last marker thus keeps more than one
                // interval from the next control point, where the following stretch begins its
                // own.
                const Vector3 q = p0 + d * (static_cast<float>(step) * s);
                // Only spots below a height of 0.5 get a marker, so raised parts of a road stay
                // without; the later steps of the stretch are still tried.
                if (!(q.y < 0.5f)) continue;
                Ref<SceneObject> marker = engine::Instantiate(makeCarPoint, q, engine::Quaternion::identity());
                // All markers come from one template, so a failure ends the whole run instead of
                // being repeated at each step. Markers made so far remain.
                if (!marker) return;
                marker->transform().SetRotation(engine::Quaternion::LookRotation(d));
                marker->transform().SetParent(&holder->transform(), true);
                Ref<CarMakerPoint> point = marker->GetComponent<CarMakerPoint>();
                if (!point) {
                    engine::Log::Warning("TrafficTest: the marker template has no CarMakerPoint", this);
                    engine::Destroy(marker.get());
                    return;
                }
                // The marker keeps the direction of its stretch and the control point at its far
                // end, the two values a car needs to set off from here.
                point->forwd = d;
                point->target = to;
                makeList.push_back(point);
                // Named after the push, so the name equals the marker's index in makeList, the
                // number CreatPoliceCar takes.
                marker->name = std::to_string(makeList.size() - 1);
            }
        }
    }
}

// Gives the car its route and pose. The target is used unchecked, so callers must rule out an
// empty one; CreatCars does so on both of its paths and calls this before it activates the car.
void TrafficTest::PlaceCar(NpcCarAI& ai, Vector3 forwd, Vector3 point,
                           const Ref<engine::SplineControlPoint>& target) {
    ai.trafficWay = target->spline();
    ai.nowTarget = Ref<engine::Transform>(&target->transform());
    ai.transform().SetRotation(engine::Quaternion::LookRotation(forwd));
    ai.transform().SetPosition(point);
}

void TrafficTest::CreatCars(Vector3 forwd, Vector3 point, const Ref<engine::SplineControlPoint>& target) {
    const float r = engine::Random::value();
    // The chance applies to new and reused cars alike: at 0.3, a draw of 0.31 ends the call while
    // 0.3 goes on.
    if (r > chance) return;
    // SetNoActive takes nothing out of carList, so the limit counts pooled cars as well as those
    // on the road.
    if (static_cast<int>(carList.size()) < maxCars) {
        const int n = static_cast<int>(car.size());
        if (n == 0) {
            if (!loggedNoTemplates_) engine::Log::Warning("TrafficTest: no car templates (car), no traffic", this);
            // The flag limits this warning to one per instance, as the call may be repeated many
            // times.
            loggedNoTemplates_ = true;
            return;
        }
        if (!target) {
            engine::Log::Warning("TrafficTest: a marker without a target point, no car", this);
            return;
        }
        // The remainder keeps the index below n: with three templates a draw of 200 gives 200 % 3
        // = 2, the third one.
        const Ref<SceneObject>& kind = car[static_cast<size_t>(engine::Random::Range(0, 100 * n) % n)];
        if (!kind) {
            engine::Log::Warning("TrafficTest: an empty entry in the car templates, no car", this);
            return;
        }
        Ref<SceneObject> made = engine::Instantiate(kind, point, engine::Quaternion::identity());
        if (!made) return;
        // Kept inactive until the route and pose are set, so that it does not run with neither.
        made->SetActive(false);
        // The number is one more than the cars listed so far: with four in carList, a template
        // "Taxi" yields "Taxi5".
        made->name = kind->name + std::to_string(carList.size() + 1);
        Ref<NpcCarAI> ai = made->GetComponent<NpcCarAI>();
        if (!ai) {
            engine::Log::Warning("TrafficTest: car template " + kind->name + " has no NpcCarAI, no car", this);
            // The inactive copy would otherwise stay in the scene with no list pointing to it.
            engine::Destroy(made.get());
            return;
        }
        PlaceCar(*ai, forwd, point, target);
        made->SetActive(true);
        ai->InitBodyRender();
        ai->SetAlphaFrom0To1();
        ai->isParkingNpcAi = false;
        // Added only once everything has worked, so failed attempts do not use up the limit.
        carList.push_back(ai);
        return;
    }
    // Cars removed while pooled leave empty entries; they are dropped here.
    std::erase_if(nousecar, [](const Ref<SceneObject>& o) { return !o; });
    if (nousecar.empty() || !target) return;
    // Cars join at the back and leave from the front, so the one that has waited longest is reused
    // first.
    Ref<SceneObject> reused = nousecar.front();
    Ref<NpcCarAI> ai = reused->GetComponent<NpcCarAI>();
    if (!ai) return;
    // Taken out of the pool before it is activated, so that a later call cannot hand out the same
    // car while it is driving.
    nousecar.erase(nousecar.begin());
    PlaceCar(*ai, forwd, point, target);
    reused->SetActive(true);
    ai->isParkingNpcAi = false;
    // A fade-out left over from the car's earlier life would remove it right after reuse.
    ai->inDisappearing = false;
    ai->Init();
    ai->ResetCar();
    ai->SetAlphaFrom0To1();
}

void TrafficTest::SetNoActive(const Ref<SceneObject>& carObject) {
    if (!carObject) return;
    // A car reported twice must be pooled once only; a second entry would let it be handed out
    // again in the middle of a trip.
    if (std::find(nousecar.begin(), nousecar.end(), carObject) == nousecar.end()) nousecar.push_back(carObject);
    carObject->SetActive(false);
}

// The id is an index into makeList. The call clears that marker's iscanmake flag and creates
// nothing itself.
void TrafficTest::CreatPoliceCar(int id) {
    if (id < 0 || id >= static_cast<int>(makeList.size()) || !makeList[static_cast<size_t>(id)]) {
        engine::Log::Warning("TrafficTest: CreatPoliceCar: no marker number " + std::to_string(id), this);
        return;
    }
    makeList[static_cast<size_t>(id)]->iscanmake = false;
}

// ---- authoring --------------------------------------------------------------------------------

namespace {

// Stream output keeps six significant digits and drops trailing zeros: 12.5 reads "12.5", where
// std::to_string would give "12.500000".
std::string DecimalText(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

template <class T>
void DropMissingAndInactive(std::vector<Ref<T>>& list) {
    // Runs from back to front because an erase shifts only the entries behind it, which have been
    // checked already. Testing before the decrement keeps the unsigned index from wrapping on an
    // empty list.
    for (size_t i = list.size(); i-- > 0;)
        if (!list[i] || !list[i]->gameObject().activeInHierarchy()) list.erase(list.begin() + static_cast<long>(i));
}

// Active components of the kind in the manager's subtree, in the engine's order, not yet listed.
template <class T>
void AddActiveBelow(const TrafficTest& manager, std::vector<Ref<T>>& list) {
    for (const Ref<T>& c : manager.GetComponentsInChildren<T>(true)) {
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        // New entries go to the end, so the order of those already listed is kept and running the
        // command twice adds nothing.
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    }
}

}  // namespace

int TrafficTest::CompareNames(std::string_view a, std::string_view b) { return engine::text::CompareNames(a, b); }

// Empties the two lists only; the roads and intersections stay in the scene.
void TrafficTest::ClearArray() {
    roads.clear();
    trafficCubes.clear();
}

int TrafficTest::GetCloseKestilSplineIndex(Vector3 position) const {
    float best = std::numeric_limits<float>::infinity();
    // Also the answer when no road has visible end points, so 0 does not prove a match. Callers
    // must make sure the list is not empty and test the entry they get.
    int index = 0;
    for (size_t i = 0; i < roads.size(); ++i) {
        const Ref<engine::Spline>& road = roads[i];
        if (!road) continue;
        road->Refresh();
        Ref<engine::SplineControlPoint> first = road->FirstVisibleControlPoint();
        Ref<engine::SplineControlPoint> last = road->LastVisibleControlPoint();
        if (!first || !last) continue;
        const float dLast = Vector3::Distance(position, last->Position());
        const float dFirst = Vector3::Distance(position, first->Position());
        // Strict comparisons let the earlier road win a tie. If road 0 has its ends at 9 and 4 and
        // road 1 at 4 and 7, best goes from 9 to 4 and stays there, giving index 0.
        if (dLast < best) {
            best = dLast;
            index = static_cast<int>(i);
        }
        if (dFirst < best) {
            best = dFirst;
            index = static_cast<int>(i);
        }
    }
    return index;
}

void TrafficTest::SetTrafficCubeRoads() {
    // The closest-road search returns 0 even for an empty list, and indexing with that would read
    // past the end.
    if (roads.empty()) {
        engine::Log::Warning("TrafficTest: SetTrafficCubeRoads: no roads listed, no road end bound", this);
        return;
    }
    for (const Ref<engine::Spline>& road : roads)
        if (road) road->Refresh();
    for (const Ref<TrafficCube>& cube : trafficCubes) {
        if (!cube) continue;
        for (auto* side : {&cube->up, &cube->down, &cube->right, &cube->left}) {
            for (const Ref<RoadData>& end : *side) {
                if (!end) {
                    engine::Log::Warning("TrafficTest: SetTrafficCubeRoads: intersection " + cube->gameObject().name +
                                             " lists a missing road-end marker; skipped",
                                         this);
                    continue;
                }
                const Ref<engine::Spline>& road =
                    roads[static_cast<size_t>(GetCloseKestilSplineIndex(end->transform().position()))];
                if (!road) {
                    engine::Log::Warning("TrafficTest: SetTrafficCubeRoads: no road to bind " + end->gameObject().name +
                                             " to (missing roads in the list); skipped",
                                         this);
                    continue;
                }
                // The road has to be set before Init, which measures against its end points.
                // SetInOrOut depends only on the marker's name.
                end->road = road;
                end->Init();
                end->SetInOrOut();
            }
        }
    }
}

// Unbinds the markers only. Their roadType and the links that Init wrote into control points keep
// their values.
void TrafficTest::ClearTrafficCubeRoads() {
    for (const Ref<TrafficCube>& cube : trafficCubes) {
        if (!cube) continue;
        for (auto* side : {&cube->up, &cube->down, &cube->right, &cube->left})
            for (const Ref<RoadData>& end : *side)
                if (end) end->road = {};
    }
}

void TrafficTest::RefreshRoadList() {
    // Has to come before the sort, whose comparison uses both roads without testing for empty
    // entries. The stable sort keeps roads with equal names in their former order.
    DropMissingAndInactive(roads);
    std::stable_sort(roads.begin(), roads.end(), [](const Ref<engine::Spline>& a, const Ref<engine::Spline>& b) {
        return CompareNames(a->gameObject().name, b->gameObject().name) < 0;
    });
}

// Appends without sorting; RefreshRoadList puts the list in name order.
void TrafficTest::AddToRoadList() { AddActiveBelow(*this, roads); }

void TrafficTest::RefreshTrafficCubeList() { DropMissingAndInactive(trafficCubes); }

void TrafficTest::AddToTrafficCubeList() { AddActiveBelow(*this, trafficCubes); }

void TrafficTest::CheckMaxStraightDistance() {
    // A copy: the check refreshes roads, never the list, but a road list is cheap to copy.
    const std::vector<Ref<engine::Spline>> list = roads;
    for (const Ref<engine::Spline>& road : list)
        if (road) CheckRoadMaxStraightDistance(road);
}

// Walks the road in pairs of neighbours and breaks up gaps longer than maxStraighDistance. With a
// limit of 50 and a gap of 100, a point goes in at 40, the remaining 60 is still too long, another
// goes in at 80, and the last 20 passes.
void TrafficTest::CheckRoadMaxStraightDistance(const Ref<engine::Spline>& road) {
    if (!road) return;
    road->Refresh();
    Ref<engine::SplineControlPoint> a = road->FirstVisibleControlPoint();
    Ref<engine::SplineControlPoint> b = a ? a->NextControlPoint() : Ref<engine::SplineControlPoint>();
    if (!a)
        engine::Log::Info("first is null", this);
    else if (!b)
        engine::Log::Info("nextPoint is null", this);
    int inserted = 0;
    while (a && b) {
        const float d = Vector3::Distance(a->Position(), b->Position());
        engine::Log::Info("Distance of " + a->gameObject().name + " --> " + b->gameObject().name + " --> " +
                              DecimalText(d),
                          this);
        // The negated test also moves on when the distance is not a number, instead of inserting
        // points for it.
        if (!(d > maxStraighDistance)) {
            a = b;
            b = b->NextControlPoint();
            continue;
        }
        // Needed because the step is fixed at 40. With a limit of 10 and a gap of 100, the points
        // at 40 and 80 are followed by one at 120, past the end; the next step leads back to 80,
        // and so on without end.
        if (inserted == kMaxInsertedPoints) {
            engine::Log::Warning("TrafficTest: CheckRoadMaxStraightDistance: stopped on road " +
                                     road->gameObject().name + " after " + std::to_string(inserted) +
                                     " new points (maxStraighDistance " + DecimalText(maxStraighDistance) + ")",
                                 this);
            break;
        }
        const Vector3 from = a->Position();
        // Computed anew for each insertion, since the start of the gap has moved.
        const Vector3 direction = (b->Position() - from).normalized();
        Ref<engine::SplineControlPoint> made = road->InsertControlPointAfter(*a);
        if (!made) break;  // the spline logged why
        made->SetPosition(from + direction * 40.0f);
        ++inserted;
        // Only the near end advances, so the rest of the gap up to the same b is measured again in
        // the next round.
        a = made;
    }
    engine::Log::Info("End Check " + road->gameObject().name, this);
}
