#include "game/play/traffic/TrafficTest.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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
}

Ref<TrafficTest> TrafficTest::single;

void TrafficTest::Start() {
    single = Ref<TrafficTest>(this);
    for (size_t i = 0; i < trafficCubes.size(); ++i)
        if (trafficCubes[i]) trafficCubes[i]->gameObject().name += std::to_string(i);
    Invoke("Init", 0.1f);
}

void TrafficTest::Init() { MakeCreatCarPoint(); }

void TrafficTest::MakeCreatCarPoint() {
    if (!makeCarPoint) {
        engine::Log::Warning("TrafficTest: no marker template (makeCarPoint), no spawn markers", this);
        return;
    }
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
            if (!(s > 0) || !(length > s)) continue;
            const Vector3 d = delta / length;
            // k by multiplication, so long roads collect no rounding in the spacing.
            for (int step = 0; static_cast<float>(step) * s + s < length; ++step) {
                const Vector3 q = p0 + d * (static_cast<float>(step) * s);
                if (!(q.y < 0.5f)) continue;
                Ref<SceneObject> marker = engine::Instantiate(makeCarPoint, q, engine::Quaternion::identity());
                if (!marker) return;
                marker->transform().SetRotation(engine::Quaternion::LookRotation(d));
                marker->transform().SetParent(&holder->transform(), true);
                Ref<CarMakerPoint> point = marker->GetComponent<CarMakerPoint>();
                if (!point) {
                    engine::Log::Warning("TrafficTest: the marker template has no CarMakerPoint", this);
                    engine::Destroy(marker.get());
                    return;
                }
                point->forwd = d;
                point->target = to;
                makeList.push_back(point);
                marker->name = std::to_string(makeList.size() - 1);
            }
        }
    }
}

void TrafficTest::PlaceCar(NpcCarAI& ai, Vector3 forwd, Vector3 point,
                           const Ref<engine::SplineControlPoint>& target) {
    ai.trafficWay = target->spline();
    ai.nowTarget = Ref<engine::Transform>(&target->transform());
    ai.transform().SetRotation(engine::Quaternion::LookRotation(forwd));
    ai.transform().SetPosition(point);
}

void TrafficTest::CreatCars(Vector3 forwd, Vector3 point, const Ref<engine::SplineControlPoint>& target) {
    const float r = engine::Random::value();
    if (r > chance) return;
    if (static_cast<int>(carList.size()) < maxCars) {
        const int n = static_cast<int>(car.size());
        if (n == 0) {
            if (!loggedNoTemplates_) engine::Log::Warning("TrafficTest: no car templates (car), no traffic", this);
            loggedNoTemplates_ = true;
            return;
        }
        if (!target) {
            engine::Log::Warning("TrafficTest: a marker without a target point, no car", this);
            return;
        }
        const Ref<SceneObject>& kind = car[static_cast<size_t>(engine::Random::Range(0, 100 * n) % n)];
        if (!kind) {
            engine::Log::Warning("TrafficTest: an empty entry in the car templates, no car", this);
            return;
        }
        Ref<SceneObject> made = engine::Instantiate(kind, point, engine::Quaternion::identity());
        if (!made) return;
        made->SetActive(false);
        made->name = kind->name + std::to_string(carList.size() + 1);
        Ref<NpcCarAI> ai = made->GetComponent<NpcCarAI>();
        if (!ai) {
            engine::Log::Warning("TrafficTest: car template " + kind->name + " has no NpcCarAI, no car", this);
            engine::Destroy(made.get());
            return;
        }
        PlaceCar(*ai, forwd, point, target);
        made->SetActive(true);
        ai->InitBodyRender();
        ai->SetAlphaFrom0To1();
        ai->isParkingNpcAi = false;
        carList.push_back(ai);
        return;
    }
    // Cars removed while pooled leave empty entries; they are dropped here.
    std::erase_if(nousecar, [](const Ref<SceneObject>& o) { return !o; });
    if (nousecar.empty() || !target) return;
    Ref<SceneObject> reused = nousecar.front();
    Ref<NpcCarAI> ai = reused->GetComponent<NpcCarAI>();
    if (!ai) return;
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
    if (std::find(nousecar.begin(), nousecar.end(), carObject) == nousecar.end()) nousecar.push_back(carObject);
    carObject->SetActive(false);
}

void TrafficTest::CreatPoliceCar(int id) {
    if (id < 0 || id >= static_cast<int>(makeList.size()) || !makeList[static_cast<size_t>(id)]) {
        engine::Log::Warning("TrafficTest: CreatPoliceCar: no marker number " + std::to_string(id), this);
        return;
    }
    makeList[static_cast<size_t>(id)]->iscanmake = false;
}
