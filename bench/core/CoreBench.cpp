// Frame cost of the object model against the size of the world, and the cost of resuming a task
// beside a plain C++20 coroutine resume.
//
// Instruction counts (they repeat where wall times do not) come from callgrind with collection on
// the measured calls only; bench/count-instructions.sh does it, e.g.
//   bench/count-instructions.sh build/release 'BM_TaskResume/1000$' MeasuredFrame
#include <benchmark/benchmark.h>

#include <coroutine>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
using namespace engine;

class Spinner : public Component {
    ENGINE_COMPONENT(Spinner, Component)
public:
    float angle = 0;

protected:
    void Update() override {
        angle += 90 * Time::deltaTime();
        transform().SetLocalEulerAngles(Vector3(0, angle, 0));
    }
};
ENGINE_REGISTER(Spinner) {}

// The least a per-frame component can do.
class Counter : public Component {
    ENGINE_COMPONENT(Counter, Component)
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};
ENGINE_REGISTER(Counter) {}

// A component with no per-frame calls, as most objects of a level carry.
class Prop : public Component {
    ENGINE_COMPONENT(Prop, Component)
public:
    float weight = 1;
};
ENGINE_REGISTER(Prop) {}

EngineSettings Settings() {
    EngineSettings s;
    s.app.dataRoot = (std::filesystem::temp_directory_path() / "cw-bench").string();
    s.loadBuildList = false;
    return s;
}

// Kept out of line so that callgrind can collect exactly the measured frames.
[[gnu::noinline]] void MeasuredFrame(Engine& e) { e.Frame(1.0f / 60); }

// What every world below has besides its objects: a camera and a small screen of ten images.
void AddCameraAndScreen() {
    auto cam = SceneObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    auto canvas = SceneObject::Create("Screen");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 10; ++i) {
        auto b = SceneObject::Create("Button" + std::to_string(i));
        b->transform().SetParent(&canvas->transform(), false);
        b->AddComponent<RectTransform>()->SetAnchoredPosition({static_cast<float>(i) * 60, 0});
        b->AddComponent<Image>();
    }
}

// One frame with 1,000 objects, each with a per-frame component that turns it.
void BM_FrameOf1000Objects(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    Scenes::SetBuildList({"Bench"});
    for (int i = 0; i < 1000; ++i) SceneObject::Create(std::to_string(i))->AddComponent<Spinner>();
    e.Frame(1.0f / 60);
    for (auto _ : state) MeasuredFrame(e);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

// World size sweep, where the work grows with the world: every object counts its frames.
void BM_FrameOfCounters(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    AddCameraAndScreen();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) SceneObject::Create("Counter")->AddComponent<Counter>();
    e.Frame(1.0f / 60);
    for (auto _ : state) MeasuredFrame(e);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfCounters)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// World size sweep, where the work does not grow: ten counters, a camera and a screen among
// objects that do nothing per frame, a third of them inactive, the rest still props in trees.
// The frame should cost the same at every size.
void BM_FrameAmongIdleObjects(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    AddCameraAndScreen();
    for (int i = 0; i < 10; ++i) SceneObject::Create("Counter")->AddComponent<Counter>();
    const int n = static_cast<int>(state.range(0));
    Ref<SceneObject> parent;
    for (int i = 0; i < n; ++i) {
        auto o = SceneObject::Create("Idle");
        o->AddComponent<Prop>();
        if (i % 3 == 0) {
            o->AddComponent<Counter>();
            o->SetActive(false);
        } else if (i % 3 == 1) {
            parent = o;
        } else {
            o->transform().SetParent(&parent->transform(), true);
        }
    }
    e.Frame(1.0f / 60);
    for (auto _ : state) MeasuredFrame(e);
}
BENCHMARK(BM_FrameAmongIdleObjects)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The lookups a frame makes by type, among many objects of other types.
void BM_FindCameras(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    AddCameraAndScreen();
    for (int i = 0; i < state.range(0); ++i) SceneObject::Create("Idle")->AddComponent<Prop>();
    e.Frame(1.0f / 60);
    for (auto _ : state) benchmark::DoNotOptimize(Camera::allCameras());
}
BENCHMARK(BM_FindCameras)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---- tasks -------------------------------------------------------------------------------------

Task Forever() {
    for (;;) co_await NextFrame();
}

Task Sleeper() {
    for (;;) co_await WaitForSeconds(1000);
}

// 0 or 1,000 tasks that each wait one frame: per resume, the frame's cost over the same frame
// without them, divided by the tasks.
void BM_TaskResume(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    auto owner = SceneObject::Create("owner")->AddComponent<Spinner>();
    const int tasks = static_cast<int>(state.range(0));
    for (int i = 0; i < tasks; ++i) owner->StartCoroutine(Forever());
    e.Frame(1.0f / 60);
    for (auto _ : state) MeasuredFrame(e);
    state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(BM_TaskResume)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1,000 tasks waiting long timers: none is due, so the frame should cost what it costs without them.
void BM_TasksNotDue(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    auto owner = SceneObject::Create("owner")->AddComponent<Spinner>();
    for (int i = 0; i < state.range(0); ++i) owner->StartCoroutine(Sleeper());
    e.Frame(1.0f / 60);
    for (auto _ : state) MeasuredFrame(e);
}
BENCHMARK(BM_TasksNotDue)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same number of bare C++20 coroutines, each resumed once per pass: the floor a task resume
// is measured against.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare BareForever() {
    for (;;) co_await std::suspend_always{};
}

[[gnu::noinline]] void ResumeAll(std::vector<std::coroutine_handle<Bare::promise_type>>& handles) {
    for (auto h : handles) h.resume();
}

void BM_PlainCoroutineResume(benchmark::State& state) {
    std::vector<std::coroutine_handle<Bare::promise_type>> handles;
    for (int i = 0; i < state.range(0); ++i) handles.push_back(BareForever().handle);
    for (auto _ : state) ResumeAll(handles);
    for (auto h : handles) h.destroy();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainCoroutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
