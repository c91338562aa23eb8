// A scrolling promotion list given 200 games: the card pool made from the card template (each card
// filled and its impression armed), the content sized with fillers, and the canvas laid out once.
// "Fresh" starts from an empty pool each time; "Refill" gives the same 200 games to a pool that
// already holds 200 cards, the cost of a page arriving in a long list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "promotion/ui/QuelixScrollList.h"

namespace {

namespace fs = std::filesystem;

// Only the id, name and rating are set; the other fields keep their defaults. Both benchmarks make
// the games once, before the loop, so making them is not measured.
QuelixScrollList::Games MakeGames(int count) {
    QuelixScrollList::Games games;
    for (int i = 0; i < count; ++i) {
        auto game = std::make_shared<QuelixResponseGameInfoAndResource>();
        game->game_id = "g" + std::to_string(i);
        game->name = "Game " + std::to_string(i);
        game->rating_value = 4;
        games.push_back(game);
    }
    return games;
}

// Adds the RectTransform itself, which MakeList counts on when it fetches that component from the
// view and the content straight after.
engine::Ref<engine::SceneObject> Child(engine::SceneObject& parent, const std::string& name) {
    auto o = engine::SceneObject::Create(name);
    o->transform().SetParent(&parent.transform(), false);
    o->AddComponent<engine::RectTransform>();
    return o;
}

// A vertical grid list of 340 x 200 cards in a 1080 x 500 view, as in the more-games window.
engine::Ref<QuelixScrollList> MakeList(engine::SceneObject& canvas) {
    auto view = Child(canvas, "Scroll");
    view->GetComponent<engine::RectTransform>()->SetSizeDelta({1080, 500});
    auto scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto content = Child(*view, "Content");
    auto contentRect = content->GetComponent<engine::RectTransform>();
    // Anchored to the whole top edge with the pivot on it, the content takes the view's width (a
    // size delta of 0 across) and grows downwards as its height is set. Three 340 wide cards with
    // two gaps of 16 need 1052 of the 1080; a fourth would need 1408.
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 500});
    scroll->content = contentRect;
    auto grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->spacing = {16, 16};
    auto card = Child(*content, "CardTemplate");
    auto element = card->AddComponent<engine::LayoutElement>();
    element->minWidth = 340;
    element->minHeight = 200;
    auto item = card->AddComponent<QuelixDetailFillItem>();
    item->gameName = Child(*card, "Name")->AddComponent<engine::Text>();
    item->rating_value = Child(*card, "Stars")->AddComponent<engine::Image>();
    // The template lies under the same content that receives the cards, so it is switched off once
    // its parts are wired, and the filler likewise.
    card->SetActive(false);
    auto filler = Child(*content, "Filler");
    filler->SetActive(false);
    auto list = view->AddComponent<QuelixScrollList>();
    list->scrollRect = scroll;
    list->itemParent = contentRect;
    list->itemPrefab = item;
    list->limitMinShowAreaSize = true;
    list->minAreaEmptySpaceItemPrefab = engine::Ref<engine::Transform>(&filler->transform());
    return list;
}

// Holds the temporary data folder, the engine running on it and the canvas the lists hang from.
// The constructor runs to its end even when the folder can't be made, so a benchmark must look at
// ok before it uses the rest.
struct BenchEngine {
    BenchEngine() {
        engine::Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "scroll-list-bench-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so root may be copied only after this
        // call.
        ok = mkdtemp(pattern.data()) != nullptr;
        root = pattern;
        engine::EngineSettings settings;
        settings.app.dataRoot = root;
        settings.loadBuildList = false;
        engine = std::make_unique<engine::Engine>(settings);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~BenchEngine() {
        // The engine goes first, so that it is no longer running when its data folder is deleted.
        engine.reset();
        std::error_code ec;
        // The overload with an error code reports a failed removal instead of throwing, and an
        // exception leaving a destructor would end the program.
        fs::remove_all(root, ec);
    }
    bool ok = false;
    std::string root;
    std::unique_ptr<engine::Engine> engine;
    engine::Ref<engine::SceneObject> canvas;
};

void BM_ScrollListFresh200(benchmark::State& state) {
    BenchEngine b;
    if (!b.ok) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const auto games = MakeGames(200);
    for (auto _ : state) {
        // Building the list and destroying it are both left out of the time; the measured part is
        // SetInfos on a new list and the layout after it.
        state.PauseTiming();
        auto list = MakeList(*b.canvas);
        state.ResumeTiming();
        list->SetInfos(&games);
        // No engine frame runs in this loop, so the layout has to be asked for here to be part of
        // the measured round.
        engine::Canvas::ForceUpdateCanvases();
        benchmark::DoNotOptimize(list->items.size());
        state.PauseTiming();
        // Destroyed at once, as no frame follows that could do it later. Lists left behind would
        // gather under the canvas, and each round's layout would have more to go through than the
        // last.
        engine::DestroyImmediate(engine::Ref<engine::Object>(&list->gameObject()));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScrollListFresh200)->Unit(benchmark::kMillisecond);

void BM_ScrollListRefill200(benchmark::State& state) {
    BenchEngine b;
    if (!b.ok) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const auto games = MakeGames(200);
    auto list = MakeList(*b.canvas);
    // This first fill makes the cards outside the measured loop, so even the first measured round
    // meets a full pool. Without it that round would be a fresh fill.
    list->SetInfos(&games);
    for (auto _ : state) {
        list->SetInfos(&games);
        engine::Canvas::ForceUpdateCanvases();
        benchmark::DoNotOptimize(list->items.size());
    }
}
BENCHMARK(BM_ScrollListRefill200)->Unit(benchmark::kMillisecond);

}  // namespace
