// One click's attribution added while 10, 100 and 1,000 attribution records are stored: the
// install record and the first-click record of a new game are each added to their list, and each
// add rewrites its whole list in the store, so the cost grows with what is stored.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "promotion/core/QuelixPlayerPrefs.h"
#include "promotion/core/QuelixSystemManagers.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<QuelixResponseGameInfoAndResource> Game(const std::string& id) {
    auto game = std::make_shared<QuelixResponseGameInfoAndResource>();
    game->game_id = id;
    game->name = "Game " + id;
    game->url = "https://play.example/store/apps/details?id=com.example." + id;
    return game;
}

void BM_AttributionClickWithStoredRecords(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::string pattern = (fs::temp_directory_path() / "attribution-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        engine::EngineSettings settings;
        settings.app.dataRoot = pattern;
        settings.loadBuildList = false;
        engine::Engine engine(settings);
        engine::Prefs::Open(engine::App::persistentDataPath());

        // The stored lists, as earlier runs left them.
        const long stored = state.range(0);
        InnerInstallOtherRecordData::List records;
        for (long i = 0; i < stored; ++i) {
            auto r = std::make_shared<InnerInstallOtherRecordData>();
            r->ResetValues(Game("old" + std::to_string(i)).get(), "a1", "", "");
            records.push_back(r);
        }
        QuelixPlayerPrefs::SetListValue(QuelixPlayerPrefs::InnerInstallOtherRecordDatasKey, records);
        QuelixPlayerPrefs::SetListValue(QuelixPlayerPrefs::InnerFirstClickRecordDatasKey, records);

        auto manager = engine::SceneObject::Create("QuelixSystemManagers")->AddComponent<QuelixSystemManagers>();
        auto installs = QuelixPlayerPrefs::GetInnerInstallOtherRecordData();
        auto firsts = QuelixPlayerPrefs::GetInnerFirstClickRecordData();
        long n = 0;
        for (auto _ : state) {
            manager->CheckAddInnerInstallOtherAndClickEvent(Game("new" + std::to_string(n++)), "");
            state.PauseTiming();
            // Back to the stored count for the next click.
            installs->pop_back();
            firsts->pop_back();
            manager->waitForSendFirstClickDatas.clear();
            manager->waitForSendEachClickDatas.clear();
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations());
        engine::Prefs::Close();
    }
    std::error_code ec;
    fs::remove_all(pattern, ec);
}
BENCHMARK(BM_AttributionClickWithStoredRecords)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

}  // namespace
