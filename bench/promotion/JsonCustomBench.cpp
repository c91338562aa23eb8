// Reading a ~100 KB promoted-game list answer into its records through JsonCustom (parse, field
// mapping with the lenient rules, repair), next to a plain nlohmann-json parse of the same text:
// the difference is the cost of the record layer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "promotion/core/QuelixResponseBodies.h"

namespace {

// The length is checked before each record, so the text overshoots targetBytes by part of one
// record, plus the wrapper added at the end; a target of 0 gives an empty inner_games array. Ids
// count up from 1000, so the first 9,000 of them have four digits and the records stay nearly
// equal in size.
std::string GameListAnswer(size_t targetBytes) {
    std::string games;
    int n = 0;
    while (games.size() < targetBytes) {
        std::string id = std::to_string(1000 + n);
        if (n) games += ",";
        // Numbers come as texts here and there, as the server sends them.
        games +=
            R"({"name":"Game )" + id + R"( &amp; Friends","game_id":"g)" + id +
            R"(","gtoken":"50","gtoken_desc":"coins for a first install","price":"",)"
            R"("url":"https://play.example/store/apps/details?id=com.example.game)" +
            id + R"(","interstitial":")" + (n % 2 ? "1" : "true") +
            R"(","install":"1,000,000 - 5,000,000","rating_value":")" + std::to_string(n % 5) +
            R"(.5","rating_count":"12345","resources":[)"
            R"({"resource_id":"r)" +
            id +
            R"(a","resource_type":0,"name":"icon.png","size":"40960","md5":"0123456789abcdef0123456789abcdef","url":"https://cdn.example/r/icon)" +
            id +
            R"(.png"},)"
            R"({"resource_id":"r)" +
            id +
            R"(b","resource_type":"InterstitialHouseAd","name":"inter.jpg","size":"204800","md5":"0123456789abcdef0123456789abcdef","url":"https://cdn.example/r/inter)" +
            id +
            R"(.jpg"},)"
            R"({"resource_id":"r)" +
            id +
            R"(c","resource_type":"4","name":"clip.mp4","size":"2048000","md5":"","url":"https://cdn.example/r/clip)" +
            id +
            R"(.mp4"}],)"
            R"("tags":[{"tag_id":"t1","name":"cars"},{"tag_id":"t2","name":"city"}]})";
        ++n;
    }
    return R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)" + games + R"(],"ext_games":[]})";
}

// Built on the first call and kept for the process, so both benchmarks read the same bytes. Each
// fetches it before its loop, which keeps the building out of the measured time.
const std::string& Answer() {
    static const std::string text = GameListAnswer(100 * 1024);
    return text;
}

void BM_JsonCustomGameList(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::string& text = Answer();
    size_t games = 0;
    for (auto _ : state) {
        bool ok = false;
        auto answer = JsonCustom::ToObject<QuelixResponseBodyOnQuelixGames>(text, ok);
        // Works on the records just filled and is timed with them; the plain parse has no such
        // step.
        answer->ExplainValues();
        // Overwritten in each round, so the counter shows one answer's games and not a sum.
        games = answer->inner_games.size();
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["games"] = static_cast<double>(games);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonCustomGameList)->Unit(benchmark::kMicrosecond);

void BM_PlainParseGameList(benchmark::State& state) {
    const std::string& text = Answer();
    for (auto _ : state) {
        // The tree is freed at the end of each round, inside the measured time, as the answer is
        // in the other benchmark.
        auto j = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainParseGameList)->Unit(benchmark::kMicrosecond);

}  // namespace
