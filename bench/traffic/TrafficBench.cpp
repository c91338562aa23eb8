// Traffic cars driving: one frame of one physics step (the drivers' three rays each, the
// simulation of their bodies and their triggers' reports) and the bare physics step, with 10
// and 30 cars on parallel straight roads over the flat test ground.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/spline/Spline.h"
#include "game/play/traffic/NpcCarAI.h"
#include "game/play/traffic/TrafficControlPoint.h"

namespace {

engine::EngineSettings Settings() {
    engine::EngineSettings s;
    s.app.dataRoot = (std::filesystem::temp_directory_path() / "cw-bench").string();
    s.app.assetsRoot = CW_ASSETS_DIR;  // the car templates, materials and layer names
    s.loadBuildList = true;
    return s;
}

engine::Ref<engine::Spline> StraightRoad(float x) {
    auto o = engine::SceneObject::Create("Road");
    for (float z : {0.0f, 100000.0f}) {
        auto p = engine::SceneObject::Create("Point");
        p->transform().SetParent(&o->transform(), false);
        p->transform().SetPosition({x, 0, z});
        p->AddComponent<TrafficControlPoint>();
    }
    auto road = o->AddComponent<engine::Spline>();
    road->Refresh();
    return road;
}

// `count` cars of the three kinds, 8 units apart side by side and two rows deep, up to speed.
void Populate(engine::Engine& e, int count) {
    engine::Scenes::SetBuildList({"FlatGround"});
    engine::Scenes::LoadScene("FlatGround");
    e.Frame(0.02f);
    const char* kinds[] = {"Traffic/NpcCar_Red", "Traffic/NpcCar_Blue", "Traffic/NpcCar_Van"};
    for (int i = 0; i < count; ++i) {
        const float x = -120.0f + 8.0f * static_cast<float>(i % 15);
        auto car = engine::Instantiate(engine::Templates::Load(kinds[i % 3]),
                                       engine::Vector3(x, 0, 30.0f * static_cast<float>(i / 15)),
                                       engine::Quaternion::identity());
        auto ai = car->GetComponent<NpcCarAI>();
        ai->isParkingNpcAi = false;
        ai->trafficWay = StraightRoad(x);
    }
    for (int i = 0; i < 100; ++i) e.Frame(0.02f);  // on their roads and up to speed
}

void BM_TrafficFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine e(Settings());
    const int cars = static_cast<int>(state.range(0));
    Populate(e, cars);
    for (auto _ : state) e.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * cars);
}
BENCHMARK(BM_TrafficFrame)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_TrafficPhysicsStep(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine e(Settings());
    const int cars = static_cast<int>(state.range(0));
    Populate(e, cars);
    auto* physics = e.GetSystem<engine::PhysicsSystem>();
    for (auto _ : state) physics->FixedStep(0.02f);
    state.SetItemsProcessed(state.iterations() * cars);
}
BENCHMARK(BM_TrafficPhysicsStep)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
