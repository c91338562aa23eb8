// Frame cost of the object model and task resume cost.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Core.h"

namespace {

class Spinner : public engine::Component {
    ENGINE_COMPONENT(Spinner, engine::Component)
public:
    float angle = 0;

protected:
    void Update() override {
        angle += 90 * engine::Time::deltaTime();
        transform().SetLocalEulerAngles(engine::Vector3(0, angle, 0));
    }
};
ENGINE_REGISTER(Spinner) {}

engine::EngineSettings Settings() {
    engine::EngineSettings s;
    s.app.dataRoot = (std::filesystem::temp_directory_path() / "cw-bench").string();
    s.loadBuildList = false;
    return s;
}

// One frame with 1,000 objects, each with a per-frame component.
void BM_FrameOf1000Objects(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine e(Settings());
    engine::Scenes::SetBuildList({"Bench"});
    for (int i = 0; i < 1000; ++i) engine::SceneObject::Create(std::to_string(i))->AddComponent<Spinner>();
    e.Frame(1.0f / 60);
    for (auto _ : state) e.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

engine::Task Forever() {
    for (;;) co_await engine::NextFrame();
}

// 1,000 tasks that each wait one frame: the frame's cost over the same frame without them.
void BM_TaskResume(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine e(Settings());
    auto owner = engine::SceneObject::Create("owner")->AddComponent<Spinner>();
    const int tasks = static_cast<int>(state.range(0));
    for (int i = 0; i < tasks; ++i) owner->StartCoroutine(Forever());
    e.Frame(1.0f / 60);
    for (auto _ : state) e.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(BM_TaskResume)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
