// One frame of level 1 in play, headless: the "City" scene built for level 1 with the car held at
// full gas through its on-screen pedal, as a scripted run plays it. The same frame with 10,000
// objects that do nothing per frame (half of them inactive, half active and still) shows whether
// the frame grows with the world where the work does not.
//
// Instruction counts per frame, from callgrind with collection on the measured frames only:
//   bench/count-instructions.sh build/release 'BM_LevelOneFrame/0/' MeasuredLevelFrame
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/store/Prefs.h"
#include "game/flow/MyGameManager.h"
#include "game/play/level/UI_Game.h"

namespace {
using namespace engine;

// A component with no per-frame calls, as most of a level's props carry.
class StillProp : public Component {
    ENGINE_COMPONENT(StillProp, Component)
public:
    float value = 0;
};
ENGINE_REGISTER(StillProp) {}

// A per-frame component on the inactive half: it must cost nothing while its object is off.
class SleepingSpinner : public Component {
    ENGINE_COMPONENT(SleepingSpinner, Component)
public:
    float angle = 0;

protected:
    void Update() override { angle += Time::deltaTime(); }
};
ENGINE_REGISTER(SleepingSpinner) {}

EngineSettings Settings(const std::string& root) {
    EngineSettings s;
    s.app.identifier = "com.cityworks.game";
    s.app.productName = "CityWorks";
    s.app.companyName = "CityWorks";
    s.app.dataRoot = root;
    s.app.language = "English";
    s.app.locationZone = "Europe/London";
    s.app.assetsRoot = CW_ASSETS_DIR;
    return s;
}

// Kept out of line so that callgrind can collect exactly these frames.
[[gnu::noinline]] void MeasuredLevelFrame(Engine& e) { e.Frame(1.0f / 60); }

// 10,000 objects in the level's scene: `count / 2` inactive roots each with a per-frame
// component, `count / 2` active still objects in small trees, none of them doing anything.
void AddIdleObjects(int count) {
    Ref<SceneObject> parent;
    for (int i = 0; i < count / 2; ++i) {
        auto off = SceneObject::Create("Off" + std::to_string(i));
        off->AddComponent<SleepingSpinner>();
        off->SetActive(false);
        auto still = SceneObject::Create("Still" + std::to_string(i));
        still->transform().SetPosition(Vector3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100)));
        still->AddComponent<StillProp>();
        if (i % 10 == 0)
            parent = still;
        else
            still->transform().SetParent(&parent->transform(), true);
    }
}

void BM_LevelOneFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string root = (std::filesystem::temp_directory_path() / "cw-bench-level").string();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    {
        Engine e(Settings(root));
        Prefs::Open(App::persistentDataPath());
        Prefs::SetInt("level", 1);
        auto gm = MyGameManager::GetInstance();
        gm->ResetGameData();
        gm->curLevel = 1;
        Scenes::LoadScene("City");
        for (int i = 0; i < 3; ++i) e.Frame(1.0f / 60);
        if (!UI_Game::instance) {
            state.SkipWithError("level 1 did not start");
            return;
        }
        AddIdleObjects(static_cast<int>(state.range(0)));
        if (!spritetest::Press("GasButton", 0)) {
            state.SkipWithError("no gas button");
            return;
        }
        for (int i = 0; i < 30; ++i) e.Frame(1.0f / 60);  // the car under way
        for (auto _ : state) MeasuredLevelFrame(e);
        int objects = 0;
        e.ForEachObject([&](SceneObject&) { ++objects; });
        state.counters["objects"] = objects;
        // Still in play at the end: neither lost nor won, the time moving.
        state.counters["inPlay"] = !gm->isLose && !gm->isWin && Time::timeScale() > 0;
        Prefs::Close();
    }
    std::filesystem::remove_all(root, ec);
}
// A fixed count of frames, so that every run (callgrind's too) measures the same three seconds of
// driving, before the car reaches the barrier behind the slot (about four seconds in).
BENCHMARK(BM_LevelOneFrame)->Arg(0)->Arg(10000)->Iterations(180)->Unit(benchmark::kMicrosecond);

}  // namespace
