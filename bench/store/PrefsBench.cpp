// Throughput of the persistent store: committed writes (new keys and one key rewritten) and reads,
// and the longest single write of a long run, where a checkpoint would show as a stall.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/store/Prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// A store in a fresh temporary folder for the length of one benchmark.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~ScratchStore() {
        Prefs::Close();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    bool Open(benchmark::State& state) {
        if (!dir_.empty() && Prefs::Open(dir_.string())) return true;
        state.SkipWithError("cannot open a store in a temporary folder");
        return false;
    }

private:
    fs::path dir_;
};

std::string Key(long i) { return "levelGainStar" + std::to_string(i); }

void BM_PrefsSetIntDistinctKeys(benchmark::State& state) {
    ScratchStore store;
    if (!store.Open(state)) return;
    long i = 0;
    for (auto _ : state) {
        Prefs::SetInt(Key(i), static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetIntDistinctKeys)->UseRealTime();

void BM_PrefsSetIntOneKey(benchmark::State& state) {
    ScratchStore store;
    if (!store.Open(state)) return;
    int value = 0;
    for (auto _ : state) Prefs::SetInt("level", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetIntOneKey)->UseRealTime();

void BM_PrefsGetInt(benchmark::State& state) {
    ScratchStore store;
    if (!store.Open(state)) return;
    const long keys = state.range(0);
    for (long i = 0; i < keys; ++i) Prefs::SetInt(Key(i), static_cast<int>(i));
    long i = 0;
    long sum = 0;
    for (auto _ : state) {
        sum += Prefs::GetInt(Key(i), -1);
        if (++i == keys) i = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetInt)->Arg(100)->Arg(10000);

// The calling thread's CPU time in microseconds: a write's own work, without the time the
// thread waited (for the disk, or for a core on a busy machine).
double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The calling thread's context switches so far: voluntary (it waited for a lock or the disk) and
// involuntary (the scheduler gave its core to another thread).
struct Switches {
    long waited = 0, preempted = 0;
};
Switches ThreadSwitches() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {u.ru_nvcsw, u.ru_nivcsw};
}

// 100,000 committed writes one after another (a new key every other write, one key rewritten in
// between), each timed on its own, in wall time and in the writing thread's CPU time: the
// longest, the mean and how many took over 1 ms of wall time. Each write's context switches
// tell what a long one waited on: writes that waited for a lock or the disk ("blocked"), writes
// whose core went to another thread ("preempted", on a busy machine), and the longest write
// with neither ("max_ms_running").
void BM_PrefsLongestWrite(benchmark::State& state) {
    ScratchStore store;
    if (!store.Open(state)) return;
    const long writes = state.range(0);
    using Clock = std::chrono::steady_clock;
    double longest = 0, total = 0, longestCpu = 0, totalCpu = 0;
    long overOneMs = 0, blocked = 0, preemptedWrites = 0;
    double longestRunning = 0;
    for (auto _ : state) {
        for (long i = 0; i < writes; ++i) {
            const Switches before = ThreadSwitches();
            const double cpuStart = ThreadCpuMicros();
            const auto start = Clock::now();
            if (i % 2)
                Prefs::SetInt("level", static_cast<int>(i));
            else
                Prefs::SetInt(Key(i), static_cast<int>(i));
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            const double cpu = ThreadCpuMicros() - cpuStart;
            const Switches after = ThreadSwitches();
            const bool waited = after.waited > before.waited, preempted = after.preempted > before.preempted;
            blocked += waited;
            preemptedWrites += preempted;
            if (!waited && !preempted) longestRunning = std::max(longestRunning, us);
            longest = std::max(longest, us);
            total += us;
            longestCpu = std::max(longestCpu, cpu);
            totalCpu += cpu;
            if (us > 1000) ++overOneMs;
        }
    }
    const double n = static_cast<double>(writes * state.iterations());
    state.counters["max_ms"] = longest / 1000;
    state.counters["mean_us"] = total / n;
    state.counters["max_cpu_ms"] = longestCpu / 1000;
    state.counters["mean_cpu_us"] = totalCpu / n;
    state.counters["over_1ms"] = static_cast<double>(overOneMs);
    state.counters["blocked"] = static_cast<double>(blocked);
    state.counters["preempted"] = static_cast<double>(preemptedWrites);
    state.counters["max_ms_running"] = longestRunning / 1000;
    state.SetItemsProcessed(static_cast<int64_t>(n));
}
BENCHMARK(BM_PrefsLongestWrite)->Arg(100000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
