// One frame of a level-like scene at 1280 x 720: a road grid, buildings, trees, traffic built
// from simple meshes, a chase camera, a sun and an in-level screen of buttons with labels.
// Needs a display (run under xvfb-run for software GL); without one the GPU cases are skipped.
// CW_BENCH_SHOT=<file.png> saves the last frame drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/media/PixelReadback.h"
#include "engine/media/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;

// Drives along the road and back, so the traffic moves every frame.
class BenchDriver : public Component {
    ENGINE_COMPONENT(BenchDriver, Component)
public:
    float speed = 8, phase = 0;

protected:
    void Update() override {
        phase += Time::deltaTime();
        Vector3 p = transform().localPosition();
        p.z = std::fmod(p.z + speed * Time::deltaTime() + 200.0f, 400.0f) - 200.0f;
        transform().SetLocalPosition(p);
    }
};
ENGINE_REGISTER(BenchDriver) {}

EngineSettings Settings() {
    EngineSettings s;
    s.app.dataRoot = (std::filesystem::temp_directory_path() / "cw-bench").string();
    s.loadBuildList = false;
    s.app.screenWidth = 1280;
    s.app.screenHeight = 720;
    return s;
}

Ref<SceneObject> Part(Transform* parent, MeshKind kind, Vector3 pos, Vector3 scale, Color c) {
    auto o = SceneObject::Create("Part");
    if (parent) o->transform().SetParent(parent, false);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale(scale);
    auto mr = o->AddComponent<MeshRenderer>();
    mr->mesh = kind;
    mr->material.color = c;
    return o;
}

struct Counts {
    int renderers = 0;
};

// About 2,000 mesh renderers: what a city level with traffic holds.
Counts BuildLevel(int cars) {
    Counts n;
    auto add = [&](Transform* parent, MeshKind k, Vector3 p, Vector3 s, Color c) {
        ++n.renderers;
        return Part(parent, k, p, s, c);
    };
    add(nullptr, MeshKind::Plane, {0, 0, 0}, {60, 1, 60}, Color(0.35f, 0.55f, 0.3f));
    for (int i = -10; i <= 10; ++i) {
        add(nullptr, MeshKind::Box, {static_cast<float>(i) * 20, 0.01f, 0}, {8, 0.02f, 400},
            Color(0.25f, 0.25f, 0.27f));
        add(nullptr, MeshKind::Box, {0, 0.01f, static_cast<float>(i) * 20}, {400, 0.02f, 8},
            Color(0.25f, 0.25f, 0.27f));
    }
    // Blocks between the roads (every 20 units), a tree at each block's corner; trees sit on
    // layer 9, which the camera culls beyond 120 units as levels do for small things.
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>(i % 20) * 20 - 190, z = static_cast<float>(i / 20) * 20 - 190;
        const float h = 6 + static_cast<float>(i % 7) * 3;
        add(nullptr, MeshKind::Box, {x, h / 2, z}, {9, h, 9},
            Color::HSVToRGB(0.08f, 0.15f + 0.05f * static_cast<float>(i % 4), 0.8f));
        add(nullptr, MeshKind::Cylinder, {x - 5, 1, z - 5}, {0.3f, 1, 0.3f}, Color(0.45f, 0.3f, 0.2f))->layer = 9;
        add(nullptr, MeshKind::Sphere, {x - 5, 2.5f, z - 5}, {2, 2, 2}, Color(0.2f, 0.5f, 0.2f))->layer = 9;
    }
    for (int i = 0; i < cars; ++i) {
        auto car = SceneObject::Create("Car");
        car->transform().SetPosition(
            {static_cast<float>(i % 21) * 20 - 200 + 2, 0, static_cast<float>(i) * 7.0f - 200});
        auto d = car->AddComponent<BenchDriver>();
        d->speed = 6 + static_cast<float>(i % 5);
        Transform* t = &car->transform();
        const Color paint = Color::HSVToRGB(static_cast<float>(i % 12) / 12.0f, 0.7f, 0.9f);
        add(t, MeshKind::Box, {0, 0.7f, 0}, {1.8f, 0.7f, 4.2f}, paint);
        add(t, MeshKind::Box, {0, 1.35f, -0.3f}, {1.6f, 0.6f, 2.2f}, Color(0.6f, 0.8f, 0.9f, 0.7f));
        for (float wx : {-0.9f, 0.9f})
            for (float wz : {-1.4f, 1.4f})
                add(t, MeshKind::Cylinder, {wx, 0.35f, wz}, {0.7f, 0.15f, 0.7f}, Color(0.1f, 0.1f, 0.1f));
        add(t, MeshKind::Box, {-0.6f, 0.8f, 2.1f}, {0.3f, 0.15f, 0.05f}, Color(1, 1, 0.8f));
        add(t, MeshKind::Box, {0.6f, 0.8f, 2.1f}, {0.3f, 0.15f, 0.05f}, Color(1, 1, 0.8f));
    }
    auto camObj = SceneObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 22, -232});
    camObj->transform().LookAt(Vector3(0, 0, -175));
    auto cam = camObj->AddComponent<Camera>();
    cam->farClipPlane = 300;
    cam->layerCullDistances[9] = 120;
    auto sun = SceneObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    return n;
}

void BuildScreen() {
    auto canvasObj = SceneObject::Create("UI_Game");
    canvasObj->AddComponent<Canvas>();
    auto scaler = canvasObj->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    const char* labels[] = {"Pause", "Gas", "Brake", "Left", "Right", "Gear", "View", "Horn", "Time 01:30", "Level 12"};
    for (int i = 0; i < 10; ++i) {
        auto b = SceneObject::Create(labels[i]);
        b->transform().SetParent(&canvasObj->transform(), false);
        auto rt = b->AddComponent<RectTransform>();
        rt->SetSizeDelta({150, 70});
        rt->SetAnchoredPosition({static_cast<float>(i % 5) * 220 - 440, i < 5 ? -300.0f : 300.0f});
        b->AddComponent<Image>()->color = Color(0.1f, 0.4f, 0.8f, 0.85f);
        auto l = SceneObject::Create("Label");
        l->transform().SetParent(&b->transform(), false);
        l->AddComponent<RectTransform>()->SetSizeDelta({150, 70});
        auto t = l->AddComponent<Text>();
        t->text = labels[i];
        t->fontSize = 28;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color::white();
    }
}

// Waits for the GPU, so the time is the whole frame's.
void Finish() {
    std::vector<Color32> px;
    PixelReadback::Read(0, 0, 1, 1, px);
}

void RunFrames(benchmark::State& state, bool gpu) {
    Log::SetEcho(false);
    Engine e(Settings());
    std::unique_ptr<GraphicsContext> ctx;
    if (gpu) {
        std::string why;
        ctx = GraphicsContext::Create({.width = 1280, .height = 720}, &why);
        if (!ctx) {
            state.SkipWithError(("no OpenGL context: " + why).c_str());
            return;
        }
        App::SetScreenSize(1280, 720);
    }
    const Counts n = BuildLevel(static_cast<int>(state.range(0)));
    BuildScreen();
    for (int i = 0; i < 3; ++i) e.Frame(1.0f / 60);  // first uploads and glyphs
    Finish();
    for (auto _ : state) {
        e.Frame(1.0f / 60);
        Finish();
    }
    const auto& stats = Renderer::Current()->stats();
    state.counters["renderers"] = n.renderers;
    state.counters["drawn"] = stats.objects;
    state.counters["drawCalls"] = stats.drawCalls;
    if (ctx) state.SetLabel(ctx->rendererName());
    // CW_BENCH_SHOT=<file.png> keeps a picture of the last frame, to see what was measured.
    if (const char* shot = std::getenv("CW_BENCH_SHOT"); shot && ctx) ScreenCapture::CaptureScreenshot(shot);
}

void BM_RenderLevelFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_RenderLevelFrame)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame without a graphics context: visibility, callbacks and the frame loop only.
void BM_HeadlessLevelFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_HeadlessLevelFrame)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
