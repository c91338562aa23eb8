// One 1920 x 1080 capture on the main thread: the frame read into a texture, scaled to the
// fitted size (the same size here, still resampled), the logo stamped at the lower right and the
// JPG encoded at quality 100; and each step alone. The frame is a picture with edges and noise,
// so the encoder has real work. Without a renderer the read gives black: the read case is the
// texture fill, the steps after it work on the patterned frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Core.h"
#include "engine/media/Textures.h"
#include "screenshot/TextureUtility.h"

namespace {
using namespace engine;

constexpr int kW = 1920, kH = 1080;

EngineSettings Settings() {
    EngineSettings s;
    s.app.dataRoot = (std::filesystem::temp_directory_path() / "cw-bench").string();
    s.app.assetsRoot = CW_ASSETS_DIR;
    s.loadBuildList = false;
    s.app.screenWidth = kW;
    s.app.screenHeight = kH;
    return s;
}

TexturePtr Frame() {
    auto t = std::make_shared<Texture2D>(kW, kH, TextureFormat::RGB24);
    std::mt19937 rng(7);
    Color32* px = t->pixelData();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint8_t n = static_cast<uint8_t>(rng() & 15);
            const bool road = y < kH / 3 && std::abs(x - kW / 2) < kW / 6 + y / 2;
            px[y * kW + x] = road ? Color32(90 + n, 90 + n, 96 + n, 255)
                                  : y > kH * 2 / 3 ? Color32(60 + n, 110 + n, 200, 255)
                                                   : Color32(70 + n, 150 + n, 70, 255);
        }
    t->Apply();
    return t;
}

void BM_ScreenshotCaptureFitLogoJpg(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    const TexturePtr frame = Frame();
    const TexturePtr logo = Textures::Load("ScreenshotLogo");
    if (!logo) {
        state.SkipWithError("no logo texture");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        auto shot = TextureUtility::CreateTexture(kW, kH, TextureFormat::RGB24, false);
        shot->ReadPixels(Rect(0, 0, kW, kH), 0, 0);
        shot->SetPixels32(frame->GetPixels32());  // stands for the screen's pixels
        shot->Apply();
        const Vector2 size = TextureUtility::GetFitScreenshotSize({1920, 1080});
        auto scaled = TextureUtility::ScaleTexture(*shot, size);
        auto stamped = TextureUtility::CombineTexture(scaled, logo.get(), LogoAnchor::LowerRight, 1);
        auto jpg = stamped->EncodeToJPG(100);
        bytes = jpg.size();
        benchmark::DoNotOptimize(jpg.data());
    }
    state.counters["jpg_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_ScreenshotCaptureFitLogoJpg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScreenshotScaleOnly(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    const TexturePtr frame = Frame();
    for (auto _ : state) benchmark::DoNotOptimize(TextureUtility::ScaleTexture(*frame, kW, kH).get());
}
BENCHMARK(BM_ScreenshotScaleOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScreenshotJpgOnly(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e(Settings());
    const TexturePtr frame = Frame();
    for (auto _ : state) benchmark::DoNotOptimize(frame->EncodeToJPG(100).data());
}
BENCHMARK(BM_ScreenshotJpgOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
