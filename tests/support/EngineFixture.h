#pragma once
// A fresh engine per test: a temporary data root, a virtual clock, frame and second stepping,
// and the log lines written during the test. A test fails on any line naming a component type
// nobody registered (a scene loaded half-built) or an exception the engine caught, unless it
// says it expects that line with ExpectLogLine.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace testing_support {

// One frame at the game's rate, as most tests step.
inline constexpr float kDt = 1.0f / 60;

// Collects log lines while alive; lines may arrive from another thread (an SDK's worker).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: a worker thread may add lines while the test reads them.
    std::vector<engine::LogLine> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Contains(std::string_view text) const;  // any line containing text
    int Count(std::string_view text) const;      // lines containing text
    int CountLevel(engine::LogLevel level) const;
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<engine::LogLine> lines_;
    int sink_;
};

// A temporary folder removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct FixtureOptions {
    bool loadBuildList = true;  // the project's assets/build.json
    bool openPrefs = true;
    bool editor = false;
    std::string assetsRoot;  // empty: the project's assets
};

class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(FixtureOptions options = {});
    ~EngineFixture() override;
    void SetUp() override;
    void TearDown() override;

    engine::Engine& engine() { return *engine_; }
    const std::string& dataRoot() const { return data_.path(); }

    static constexpr float kFrame = 1.0f / 60.0f;
    void StepFrames(int frames, float dt = kFrame);
    // Steps whole frames until at least this much unscaled time has passed.
    void StepSeconds(float seconds, float dt = kFrame);
    // Steps frames until the condition holds or the limit passes; returns whether it held.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds, float dt = kFrame);
    // Frames with a little real time between them, for answers that arrive in real time (a local
    // server, a worker thread); gives up after the wall-clock limit.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(8),
                   float dt = kFrame);
    // Loads a scene by name and steps until it is the active one.
    bool LoadScene(const std::string& name);

    // Ends this engine and starts a new one over the same data root (a process restart).
    void Restart();

    // This test means to cause log lines containing text: they do not fail it, and at least one
    // must appear before the test ends.
    void ExpectLogLine(std::string text);

    LogCapture log;

private:
    void Start();
    void CheckLogLines() const;
    FixtureOptions options_;
    LogCapture whole_;  // every line of the test; not cleared by the test's log.Clear()
    std::vector<std::string> expected_;
    TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
