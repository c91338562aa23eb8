/*
 * Carries one run of the game from its options to its exit status. Run reads the script first,
 * then builds the engine, opens the saved data, sets up a window or an off-screen context, asks
 * for the first scene, and advances the engine through Script::Play or its own loop. Signals reach
 * both paths through one shared flag, polled between frames. Status 2 means the run could not be
 * set up, 1 that a script step or the final picture failed.
 */
#include "app/GameRun.h"

#include "app/KeyControls.h"
#include "app/Script.h"
#include "app/TestScenes.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/Core.h"
#include "engine/media/ScreenCapture.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Window.h"
#include "engine/store/Prefs.h"
#include "sdk/device/Device.h"

namespace app {
namespace {

// Written by the signal handlers and read once a frame; the handlers only store here, because
// little else is allowed inside a signal handler.
std::atomic<bool> interrupted{false};

// Prints each scene the run enters, so a run without a window can be followed.
class SceneLog : public engine::System {
public:
    void SceneLoaded(engine::Scene& scene) override { std::printf("scene: %s\n", scene.name.c_str()); }
};

// The game's identity: the engine knows none of its own.
void SetIdentity(engine::AppSettings& app) {
    app.identifier = "com.cityworks.game";
    app.productName = "CityWorks";
    app.companyName = "CityWorks";
    app.temporaryFolderName = "cityworks";
}

}  // namespace

// A variable that is set but empty counts as unset, or the folder would begin at the root as
// /cityworks. With neither variable the result is relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cityworks";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cityworks";
    return "cityworks-data";
}

int Run(const RunOptions& options) {
    Script script;
    if (!options.scriptPath.empty()) {
        std::string why;
        if (!script.Load(options.scriptPath, why)) {
            std::fprintf(stderr, "cityworks: %s: %s\n", options.scriptPath.c_str(), why.c_str());
            return 2;
        }
        std::setvbuf(stdout, nullptr, _IOLBF, 0);  // steps and scene changes in the order they happen
    }
    engine::EngineSettings settings;
    SetIdentity(settings.app);
    settings.app.dataRoot = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    settings.app.editor = options.editor;
    settings.app.assetsRoot = options.assetsDir.empty() ? std::string(CW_ASSETS_DIR) : options.assetsDir;
    engine::Engine engine(settings);
    engine.AddSystem<SceneLog>();
    for (const auto& id : options.installedPackages) sdk::Device::AddInstalledPackage(id);
    for (const auto& id : sdk::Device::InstalledPackages()) engine::Log::Info("installed package: " + id);

    if (engine::Scenes::sceneCountInBuildSettings() == 0) {
        std::fprintf(stderr, "cityworks: the build list is empty (no scenes in %s/build.json)\n",
                     engine::App::assetsRoot().c_str());
        return 2;
    }
    // Once this succeeds, every return from Run has to go through Prefs::Close first.
    if (!engine::Prefs::Open(engine::App::persistentDataPath())) {
        std::fprintf(stderr, "cityworks: cannot open the saved data under %s\n",
                     engine::App::persistentDataPath().c_str());
        return 2;
    }

    // A window when there is a display; a picture of a headless run needs a hidden context.
    std::unique_ptr<engine::Window> window;
    // Declared after the engine, as the window and the audio device are, so these are destroyed
    // before it when Run returns.
    std::unique_ptr<engine::GraphicsContext> offscreen;
    if (!options.headless) {
        std::string why;
        window = engine::Window::Open({.title = settings.app.productName}, &why);
        if (!window)
            std::fprintf(stderr, "cityworks: no window (%s); running without one\n", why.c_str());
        else
            KeyControls::Bind(window->keyTouches());
    } else if (!options.shotPath.empty() || script.HasShots()) {
        std::string why;
        offscreen = engine::GraphicsContext::Create({.visible = false}, &why);
        if (!offscreen) std::fprintf(stderr, "cityworks: cannot draw off screen (%s); no picture\n", why.c_str());
    }
    // A game played in a window is heard; headless runs only record their sound.
    std::unique_ptr<engine::AudioDevice> audio;
    if (window) {
        std::string why;
        audio = engine::AudioDevice::Open({}, &why);
        if (!audio) std::fprintf(stderr, "cityworks: no sound (%s); running silent\n", why.c_str());
    }

    // A lambda can serve as a signal handler only when it captures nothing, which is why the flag
    // is at namespace scope.
    std::signal(SIGINT, [](int) { interrupted = true; });
    std::signal(SIGTERM, [](int) { interrupted = true; });

    if (options.testScene.empty()) {
        engine::Scenes::LoadScene(0);
    } else {
        std::vector<TestScene> scenes;
        std::string why;
        if (!ReadTestScenes(engine::App::assetsRoot(), scenes, why) || !OpenTestScene(scenes, options.testScene, why)) {
            std::fprintf(stderr, "cityworks: %s\n", why.c_str());
            engine::Prefs::Close();
            return 2;
        }
    }
    constexpr float kStep = 1.0f / 60.0f;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    engine.Frame(0);  // applies the first scene load
    int status = 0;
    if (!options.scriptPath.empty()) {
        status = script.Play(
            [&](float dt) {
                if (interrupted) engine::App::Quit();  // the script stops at its next step
                if (window) window->PumpEvents();
                engine.Frame(dt);
                if (audio) audio->Pump();
            },
            stdout);
        std::printf("script: %s\n", status == 0 ? "passed" : "failed");
    }
    // Counting starts at 1 because Frame(0) above was the first frame: with frames at 3 the loop
    // runs for 1 and 2. A negative count sets no limit, and a scripted run skips this loop
    // altogether.
    for (int frame = 1; options.scriptPath.empty() && (options.frames < 0 || frame < options.frames); ++frame) {
        if (interrupted || engine::App::quitRequested()) break;
        float dt = kStep;
        if (window) window->PumpEvents();
        // Headless runs take neither branch and keep dt at 1/60, so 601 frames make 600 steps, or
        // 10 s of game time, however long they really take.
        if (window && window->vsync()) {
            // The swap waits for the display; measure the frame instead of sleeping.
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        } else if (!options.headless) {
            // When the last frame overran, this time is already past and the sleep returns at
            // once; dt is then the measured length, say 0.04 s, and last moves to now, so no burst
            // of short frames follows to catch up.
            auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStep));
            std::this_thread::sleep_until(next);
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(dt);
        if (audio) audio->Pump();
    }
    if (!options.shotPath.empty()) {
        if (engine::ScreenCapture::CaptureScreenshot(options.shotPath)) {
            std::printf("shot: %s\n", options.shotPath.c_str());
        } else {
            std::fprintf(stderr, "cityworks: could not save the picture %s\n", options.shotPath.c_str());
            status = 1;
        }
    }
    // A signal during a script also ends up in App::Quit, so the flag tells that apart from a quit
    // by the game.
    if (engine::App::quitRequested() && !interrupted) std::printf("quit: the game asked to end\n");
    // Goes out while the saved data is still open, so that quit handlers can still store values.
    engine.SendApplicationQuit();
    engine::Prefs::Close();
    return status;
}

}  // namespace app
