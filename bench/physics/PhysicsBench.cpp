// One physics step (transforms in, wheels, simulation, poses out, contacts) with 1, 10 and 30
// reference cars driving circles on the flat test ground, and the same among 500 fixed boxes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/play/vehicle/Car.h"

namespace {

engine::EngineSettings Settings() {
    engine::EngineSettings s;
    s.app.dataRoot = (std::filesystem::temp_directory_path() / "cw-bench").string();
    s.app.assetsRoot = CW_ASSETS_DIR;  // the game's scene, vehicle template and layer names
    s.loadBuildList = true;            // the layer names
    return s;
}

// The ground, `boxes` fixed boxes off the cars' paths (a town's walls and kerbs) and `count` cars
// 40 m apart, driving at full gas with a quarter lock.
void Populate(engine::Engine& e, int count, int boxes = 0) {
    engine::Scenes::SetBuildList({"FlatGround"});
    engine::Scenes::LoadScene("FlatGround");
    e.Frame(0.02f);
    for (int i = 0; i < boxes; ++i) {
        auto wall = engine::SceneObject::Create("wall");
        wall->transform().SetPosition({-190.0f + 2 * (i % 190), 1, 150.0f + 4 * (i / 190)});
        wall->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
    }
    auto car = engine::Templates::Load("PlayerCar");
    for (int i = 0; i < count; ++i) {
        auto c = engine::Instantiate(car);
        c->transform().SetPosition({-100.0f + 40 * (i % 6), 0.05f, -80.0f + 40 * (i / 6)});
        auto drive = c->GetComponent<Car>();
        drive->SetMotoInput(1);
        drive->SetSteerInput(0.25f);
    }
    for (int i = 0; i < 100; ++i) e.Frame(0.02f);  // up to speed
}

// The measured step alone, by name for callgrind's --toggle-collect (bench/physics/count-step.sh).
[[gnu::noinline]] void MeasuredPhysicsStep(engine::PhysicsSystem& physics) { physics.FixedStep(0.02f); }

void BM_PhysicsStepWithCars(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine e(Settings());
    const int cars = static_cast<int>(state.range(0));
    Populate(e, cars, static_cast<int>(state.range(1)));
    auto* physics = e.GetSystem<engine::PhysicsSystem>();
    // The step reads no clock but the frame count, so it runs here outside a frame.
    for (auto _ : state) MeasuredPhysicsStep(*physics);
    state.SetItemsProcessed(state.iterations() * cars);
}
// A fixed count of steps, so every run (callgrind's too) measures the same steps after the same
// start: the broad phase keeps reshaping its trees over the first hundreds of steps, so a count
// that followed the wall time would measure different steps on a busy machine.
BENCHMARK(BM_PhysicsStepWithCars)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({30, 0})
    ->Args({30, 500})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// A whole frame of one step: the cars' own calls around the step included.
void BM_FrameWithCars(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine e(Settings());
    const int cars = static_cast<int>(state.range(0));
    Populate(e, cars);
    for (auto _ : state) e.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * cars);
}
BENCHMARK(BM_FrameWithCars)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
