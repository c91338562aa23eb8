#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Sinks such as the scripted run's keep plain lists: lines written from two threads at once must
// reach them one after the other, never inside each other.
TEST(LogTest, LinesFromTwoThreadsReachASinkOneAtATime) {
    std::atomic<bool> inside{false};
    std::atomic<int> overlaps{0};
    std::vector<std::string> kept;  // no lock of its own
    const int id = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (inside.exchange(true)) ++overlaps;
        kept.push_back(line.text);
        std::this_thread::yield();
        inside = false;
    });
    engine::Log::SetEcho(false);
    constexpr int kLines = 2000;
    auto writer = [](const char* text) {
        for (int i = 0; i < kLines; ++i) engine::Log::Info(text);
    };
    std::thread a(writer, "a"), b(writer, "b");
    a.join();
    b.join();
    engine::Log::SetEcho(true);
    engine::Log::RemoveSink(id);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(kept.size(), 2u * kLines);
}

TEST(LogTest, ASinkMayRemoveItselfAndAddAnotherWhileALineGoesRound) {
    int later = 0, first = 0;
    int laterId = 0;
    int firstId = 0;
    firstId = engine::Log::AddSink([&](const engine::LogLine&) {
        ++first;
        engine::Log::RemoveSink(firstId);
        laterId = engine::Log::AddSink([&](const engine::LogLine&) { ++later; });
    });
    engine::Log::SetEcho(false);
    engine::Log::Info("one");
    engine::Log::Info("two");
    engine::Log::SetEcho(true);
    engine::Log::RemoveSink(laterId);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(later, 1) << "the added sink sees the next line, not the one going round";
}

}  // namespace
