/*
 * Runs an engine under a test's control and watches its log. SetUp builds the engine on a data
 * folder that belongs to the fixture, the stepping methods move it on frame by frame, and TearDown
 * closes the preferences and destroys it. Restart does both on the same folder, so stored values
 * survive. StepFrames, StepSeconds and StepUntil count engine time, while PumpUntil counts real
 * time for work done by other threads. When the fixture is destroyed, the captured log is searched
 * for lines that must not appear and for expected ones that did not.
 */
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <thread>

#ifdef CW_HAVE_STORE
#include "engine/store/Prefs.h"
#endif

namespace testing_support {
namespace fs = std::filesystem;

LogCapture::LogCapture() {
    // The sink holds a pointer to this object, so the destructor has to remove it. The lock guards
    // the list, since lines may be logged from other threads.
    sink_ = engine::Log::AddSink([this](const engine::LogLine& l) {
        std::lock_guard lock(mutex_);
        lines_.push_back(l);
    });
}
LogCapture::~LogCapture() { engine::Log::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines and not occurrences: a line that holds the text twice counts once.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountLevel(engine::LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

TempDir::TempDir() {
    std::random_device rd;
    auto base = fs::temp_directory_path() / ("cw-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(base);
    path_ = base.string();
}
TempDir::~TempDir() {
    std::error_code ec;
    // The form with an error code does not throw, which matters in a destructor. A folder that
    // cannot be removed is left behind without failing the test.
    fs::remove_all(path_, ec);
}

namespace {
// Lines that mean the test ran something other than what it meant to.
constexpr std::string_view kStrictLines[] = {"Unknown component type", "Exception in", "Unknown exception in"};
}  // namespace

EngineFixture::EngineFixture(FixtureOptions options) : options_(options) {}

// The engine is still here only if TearDown did not run before. Called from a destructor, TearDown
// is this class's own version and not that of a derived fixture.
EngineFixture::~EngineFixture() {
    // The engine's own teardown runs destroy calls, which may log too.
    if (engine_) TearDown();
    CheckLogLines();
}

void EngineFixture::ExpectLogLine(std::string text) { expected_.push_back(std::move(text)); }

void EngineFixture::CheckLogLines() const {
    auto expected = [this](const std::string& line) {
        return std::any_of(expected_.begin(), expected_.end(),
                           [&](const std::string& e) { return line.find(e) != std::string::npos; });
    };
    for (const auto& l : whole_.lines())
        for (auto strict : kStrictLines)
            if (l.text.find(strict) != std::string::npos && !expected(l.text))
                ADD_FAILURE() << "unexpected log line: " << l.text;
    // A test that was skipped or has already failed may have stopped before its expected lines
    // could come, so their absence is not reported on top.
    if (IsSkipped() || HasFailure()) return;
    for (const auto& e : expected_)
        if (!whole_.Contains(e)) ADD_FAILURE() << "expected a log line containing \"" << e << "\", none came";
}

void EngineFixture::Start() {
    engine::EngineSettings s;
    // The game's identity, as its executable sets it: the engine's own defaults are neutral.
    s.app.identifier = "com.cityworks.game";
    s.app.productName = "CityWorks";
    s.app.companyName = "CityWorks";
    // The same folder is passed at each Start, so a restarted engine finds what the one before it
    // stored.
    s.app.dataRoot = data_.path();
    s.app.editor = options_.editor;
    s.app.language = "English";
    s.app.locationZone = "Europe/London";
    s.loadBuildList = options_.loadBuildList;
    s.app.assetsRoot = options_.assetsRoot.empty() ? std::string(CW_ASSETS_DIR) : options_.assetsRoot;
    engine_ = std::make_unique<engine::Engine>(s);
#ifdef CW_HAVE_STORE
    // Comes after the engine is built, because the path follows from the settings given to it.
    if (options_.openPrefs) engine::Prefs::Open(engine::App::persistentDataPath());
#endif
}

void EngineFixture::SetUp() { Start(); }

void EngineFixture::TearDown() {
#ifdef CW_HAVE_STORE
    engine::Prefs::Close();
#endif
    engine_.reset();
}

void EngineFixture::Restart() {
    // Runs the derived fixture's TearDown, as the call is virtual, but Start is not its SetUp.
    // Anything a derived SetUp added must be set up again by the caller.
    TearDown();
    Start();
}

void EngineFixture::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

void EngineFixture::StepSeconds(float seconds, float dt) {
    // The small slack absorbs rounding. Sixty frames of 1/60 s may add up to just under one
    // second, and without it a 61st frame would run.
    double target = engine_->clock().unscaledTime + seconds - 1e-6;
    while (engine_->clock().unscaledTime < target) engine_->Frame(dt);
}

bool EngineFixture::StepUntil(const std::function<bool()>& condition, float maxSeconds, float dt) {
    double limit = engine_->clock().unscaledTime + maxSeconds;
    // The condition is tested before the first frame and again after the last one, so a condition
    // that already holds costs no frame.
    while (!condition()) {
        if (engine_->clock().unscaledTime >= limit) return false;
        engine_->Frame(dt);
    }
    return true;
}

bool EngineFixture::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, float dt) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine_->Frame(dt);
        // The pause gives other threads time to deliver. Each turn still moves the engine by dt,
        // so engine time can run well ahead of real time here.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool EngineFixture::LoadScene(const std::string& name) {
    engine::Scenes::LoadScene(name);
    // One frame carries out the change of scene. The result is false when the active scene is then
    // not the one asked for.
    engine_->Frame(kFrame);
    return engine::Scenes::ActiveSceneName() == name;
}

}  // namespace testing_support
