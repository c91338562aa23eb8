// Traffic cars driving: one frame of one physics step (the drivers' three rays each, the
// simulation of their bodies and their triggers' reports) and the bare physics step, with 10
// and 30 cars on parallel straight roads over the flat test ground; and one frame of a level with
// the town's traffic at 0, 10 and 30 cars.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/spline/Spline.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/store/Prefs.h"
#include "game/flow/MyGameManager.h"
#include "game/play/level/UI_Game.h"
#include "game/play/traffic/NpcCarAI.h"
#include "game/play/traffic/TrafficControlPoint.h"
#include "game/play/traffic/TrafficTest.h"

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

// ---- a level with its traffic -------------------------------------------------------------------
// One frame of a level in play headless (the in-level screen, the player's vehicle at full gas,
// the town's traffic), with the manager's cars topped up to a count: each new car is placed on
// a spawn marker's road, 9 units apart, as the camera box would spawn it.
namespace level {
using namespace engine;

EngineSettings LevelSettings(const std::string& root) {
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

[[gnu::noinline]] void MeasuredTrafficLevelFrame(Engine& e) { e.Frame(1.0f / 60); }

void BM_LevelFrameWithTraffic(benchmark::State& state) {
    Log::SetEcho(false);
    const int levelNumber = static_cast<int>(state.range(0));
    const int cars = static_cast<int>(state.range(1));
    const std::string root = (std::filesystem::temp_directory_path() / "cw-bench-traffic-level").string();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    {
        Engine e(LevelSettings(root));
        Prefs::Open(App::persistentDataPath());
        struct CloseAtEnd {  // also when a step below gives up
            ~CloseAtEnd() { Prefs::Close(); }
        } closePrefs;
        Prefs::SetInt("level", levelNumber);
        auto gm = MyGameManager::GetInstance();
        gm->ResetGameData();
        gm->curLevel = levelNumber;
        Scenes::LoadScene("City");
        for (int i = 0; i < 5 && !TrafficTest::single; ++i) e.Frame(1.0f / 60);  // its first frame
        Ref<TrafficTest> traffic = TrafficTest::single;
        if (!traffic) {
            state.SkipWithError("the level's traffic did not start");
            return;
        }
        traffic->maxCars = cars;
        traffic->chance = 0;  // the camera's box spawns nothing: the count is set below
        for (int i = 0; i < 30; ++i) e.Frame(1.0f / 60);  // past the markers' 0.1 s
        if (!UI_Game::instance || traffic->makeList.empty()) {
            state.SkipWithError("the level or its spawn markers did not start");
            return;
        }
        traffic->chance = 1;
        for (size_t k = 0; static_cast<int>(traffic->carList.size()) < cars && k < 400; ++k) {
            auto& marker = traffic->makeList[k % traffic->makeList.size()];
            const float along = 9.0f * static_cast<float>(k / traffic->makeList.size());
            traffic->CreatCars(marker->forwd, marker->transform().position() + marker->forwd * along, marker->target);
        }
        traffic->chance = 0;  // no more than the count
        spritetest::Press("GasButton", 0);
        for (int i = 0; i < 30; ++i) e.Frame(1.0f / 60);  // under way
        for (auto _ : state) MeasuredTrafficLevelFrame(e);
        // Cars on the road now, and those of them braking for something ahead (mostly the car
        // in front): on a fixed network the car-to-car pairs grow with the square of the count.
        int active = 0, blocked = 0;
        for (auto& car : traffic->carList) {
            if (!car || !car->gameObject().activeInHierarchy()) continue;
            ++active;
            blocked += car->hasCarInF;
        }
        state.counters["cars"] = static_cast<double>(traffic->carList.size());
        state.counters["carsActive"] = active;
        state.counters["carsBlocked"] = blocked;
    }
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_LevelFrameWithTraffic)
    ->ArgsProduct({{1, 2, 8, 9, 10}, {0, 10, 30}})
    ->Iterations(180)
    ->Unit(benchmark::kMicrosecond);

}  // namespace level
