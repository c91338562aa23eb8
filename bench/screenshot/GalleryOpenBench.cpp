// Opening the gallery over 20 saved 1872 x 864 JPG captures: the folder listed, the records made
// and every picture decoded (within the gallery's decode caps) as the opening does, then the
// first frame that fills the pages. Each round starts from released pictures, as a first opening
// in a run does. The pictures are patterned like a level so the decoder has real work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screenshot/MobileScreenshotElement.h"
#include "screenshot/MobileScreenshotManager.h"
#include "screenshot/MobileScreenshotScrollView.h"

namespace {
using namespace engine;

// Each side is twice that of the 936 x 432 page used below, so the pictures have the page's
// proportions.
constexpr int kW = 1872, kH = 864, kPictures = 20;

// The data folder has a fixed name and outlives a run that was cut short, which is why the
// benchmark empties the screenshot folder before it writes.
EngineSettings Settings() {
    EngineSettings s;
    s.app.dataRoot = (std::filesystem::temp_directory_path() / "cw-bench-gallery").string();
    s.app.assetsRoot = CW_ASSETS_DIR;
    s.loadBuildList = false;
    s.app.screenWidth = 1920;
    s.app.screenHeight = 1080;
    return s;
}

// One texture is repainted for each picture. The generator has a fixed seed, so every run writes
// the same noise, but it is not reseeded between pictures, so their noise differs.
void WritePictures() {
    auto t = std::make_shared<Texture2D>(kW, kH, TextureFormat::RGB24);
    std::mt19937 rng(11);
    const std::string folder = MobileScreenshotManager::GetScreenshotFolder();
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kPictures; ++i) {
        Color32* px = t->pixelData();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Noise of 0 to 15; the largest sum below is 150 + 15 = 165, so no colour channel
                // overflows.
                const uint8_t n = static_cast<uint8_t>(rng() & 15);
                // The road fills the rows below 288. Its half width grows from 312 at y = 0 to 455
                // at y = 287, and its centre moves 20 pixels per picture, from x = 936 to 1316 for
                // the last, so it never reaches the right edge (1316 + 455 = 1771).
                const bool road = y < kH / 3 && std::abs(x - kW / 2 - i * 20) < kW / 6 + y / 2;
                px[y * kW + x] = road             ? Color32(90 + n, 90 + n, 96 + n, 255)
                                 : y > kH * 2 / 3 ? Color32(60 + n, 110 + n, 200, 255)
                                                  : Color32(70 + n, 150 + n, 70, 255);
            }
        t->Apply();
        const auto jpg = t->EncodeToJPG(100);
        char name[48];
        // Two digits keep the order by name equal to the order of writing, 00 to 19.
        std::snprintf(name, sizeof name, "202601011200%02d.jpg", i);
        // The name is joined on without a separator, so the folder string must end in one. The
        // stream is a temporary, so the file is closed before the next picture begins.
        std::ofstream(folder + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpg.data()), static_cast<std::streamsize>(jpg.size()));
    }
}

Ref<RectTransform> Rect(const std::string& name, Transform* parent, Vector2 size) {
    auto o = SceneObject::Create(name);
    if (parent) o->transform().SetParent(parent, false);
    auto r = o->AddComponent<RectTransform>();
    r->SetSizeDelta(size);
    return r;
}

void BM_GalleryOpenTwentyJpgCaptures(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    // Pictures left by an interrupted run would be opened along with the twenty new ones.
    std::filesystem::remove_all(MobileScreenshotManager::GetScreenshotFolder());
    WritePictures();
    auto root = Rect("Gallery", nullptr, {1280, 720});
    root->gameObject().AddComponent<Canvas>();
    auto pages = Rect("PageRoot", &root->transform(), {936, 432});
    auto prefab = Rect("ElementTemplate", &pages->transform(), {936, 432});
    prefab->gameObject().AddComponent<Image>();
    auto element = prefab->gameObject().AddComponent<MobileScreenshotElement>();
    auto view = root->gameObject().AddComponent<MobileScreenshotScrollView>();
    view->elementPrefab = element;
    view->pageRoot = pages;
    view->pagesOffset = 40;
    view->setTimeScale = false;
    auto manager = SceneObject::Create("MobileScreenshotManager")->AddComponent<MobileScreenshotManager>();
    manager->scrollViewCanvas = Ref<SceneObject>(&root->gameObject());
    manager->initFlag = false;
    manager->Init();
    view->manager = manager;
    size_t decoded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The first round goes through this too, so each Show starts from a hidden gallery with an
        // empty list.
        manager->Hide();
        manager->dataList.clear();  // a first opening in the run: no record, no picture
        state.ResumeTiming();
        manager->Show(0);
        e.Frame(1.0f / 60.0f);
        // Reset in each round, so the counter covers the last opening alone; 20 means that every
        // picture had its texture after one frame.
        decoded = 0;
        for (auto& r : manager->dataList) decoded += r->tex ? 1 : 0;
    }
    state.counters["decoded"] = static_cast<double>(decoded);
    std::filesystem::remove_all(MobileScreenshotManager::GetScreenshotFolder());
}
// Wall time also covers work and waiting outside the main thread, which that thread's CPU time
// would miss.
BENCHMARK(BM_GalleryOpenTwentyJpgCaptures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
