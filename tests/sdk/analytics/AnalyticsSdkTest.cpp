/*
 * Checks a recorder of analytics calls and its dependency check, whose answer falls due on a later
 * frame but is delivered on a worker thread. Stepping frames starts the worker and
 * WaitForDependencyChecks blocks until it is done, so tests step first, wait second and read
 * results last. Events, settings and call counts belong to one engine run, and Restart begins a
 * new one. Two tests let the worker overlap with the main thread or with the end of the run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "sdk/analytics/Analytics.h"
#include "tests/support/EngineFixture.h"

using sdk::Analytics;
using sdk::DependencyStatus;

class AnalyticsSdkTest : public testing_support::EngineFixture {
protected:
    AnalyticsSdkTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

TEST_F(AnalyticsSdkTest, DependencyCheckAnswersOnALaterFrameNeverInsideTheRequest) {
    struct Case {
        DependencyStatus status;
        int frames;
    };
    for (auto c : {Case{DependencyStatus::Available, 1}, Case{DependencyStatus::UnavailableMissing, 3}}) {
        SCOPED_TRACE(sdk::DependencyStatusName(c.status));
        Analytics::ScriptDependencyCheck(c.status, c.frames);
        // Atomic because the continuation writes on the worker while the main thread reads.
        std::atomic<int> calls = 0;
        // Starts at a status neither case uses, so a match shows that the continuation wrote it.
        std::atomic<DependencyStatus> got = DependencyStatus::UnavailableOther;
        // A plain variable: it is written before the atomic ++calls and read after the main thread
        // has loaded calls, which orders the two accesses.
        std::thread::id ranOn;
        Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            ranOn = std::this_thread::get_id();
            got = s;
            ++calls;
        });
        EXPECT_EQ(calls, 0);
        // Stops one frame short, 0 steps for the first case and 2 for the second. Waiting
        // afterwards rules out a worker that was started early and is merely slow to count.
        StepFrames(c.frames - 1);
        Analytics::WaitForDependencyChecks();
        EXPECT_EQ(calls, 0);
        StepFrames(1);
        Analytics::WaitForDependencyChecks();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.status);
        EXPECT_NE(ranOn, std::this_thread::get_id()) << "the continuation runs on a worker thread";
        StepFrames(3);
        Analytics::WaitForDependencyChecks();
        EXPECT_EQ(calls, 1) << "a continuation runs once";
    }
    // The count runs on over both cases, one check for each.
    EXPECT_EQ(Analytics::DependencyChecks(), 2);
}

TEST_F(AnalyticsSdkTest, RecordsEventsAndSettings) {
    // Moves the frame number off zero, so that the 2 expected in the first event is a recorded
    // frame and not a default.
    StepFrames(2);
    Analytics::LogEvent("Level3_1");
    // 9000000000 does not fit in 32 bits, so a narrowed parameter value would be caught.
    Analytics::LogEvent("reward", "coins", 9000000000LL);
    Analytics::SetAnalyticsCollectionEnabled(true);
    Analytics::SetUserProperty(Analytics::kUserPropertySignUpMethod, "Google");
    Analytics::SetUserId("user");
    Analytics::SetSessionTimeoutDuration(1800000);

    const auto& e = Analytics::Events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "Level3_1");
    EXPECT_EQ(e[0].parameterName, "");
    EXPECT_EQ(e[0].frame, 2);
    EXPECT_EQ(e[1].parameterName, "coins");
    EXPECT_EQ(e[1].parameterValue, 9000000000LL);
    EXPECT_TRUE(Analytics::collectionEnabled());
    EXPECT_EQ(Analytics::userProperties().at("sign_up_method"), "Google");
    EXPECT_EQ(Analytics::userId(), "user");
    EXPECT_EQ(Analytics::sessionTimeoutMilliseconds(), 1800000);
}

TEST_F(AnalyticsSdkTest, EachRunStartsClean) {
    Analytics::LogEvent("before");
    Restart();
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_FALSE(Analytics::collectionEnabled());
}

// The continuation makes its settings calls on the worker while the main thread keeps logging
// events; both sides go through the recorder's lock (run under ThreadSanitizer to see it clean).
TEST_F(AnalyticsSdkTest, SettingsFromTheWorkerWhileTheMainThreadLogs) {
    // Holds the worker back until the main thread is about to log; otherwise it could finish its
    // loop first and the two sides would not overlap.
    std::atomic<bool> release = false;
    std::atomic<bool> finished = false;
    Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus) {
        while (!release) std::this_thread::yield();
        for (int k = 0; k < 200; ++k) {
            // k % 7 gives the keys p0 to p6, so 200 calls leave seven properties, each overwritten
            // many times.
            Analytics::SetUserProperty("p" + std::to_string(k % 7), std::to_string(k));
            Analytics::SetUserId("id" + std::to_string(k));
        }
        Analytics::SetAnalyticsCollectionEnabled(true);
        Analytics::SetSessionTimeoutDuration(1800000);
        engine::Log::Info("worker done");
        finished = true;
    });
    StepFrames(1);  // the worker is started and waits
    release = true;
    for (int k = 0; k < 200; ++k) {
        Analytics::LogEvent("main_" + std::to_string(k));
        engine::Log::Info("main line");
        (void)Analytics::userId();
    }
    // Must come before the checks and before the test returns: the continuation holds references
    // to the two local flags.
    Analytics::WaitForDependencyChecks();
    EXPECT_TRUE(finished);
    EXPECT_EQ(Analytics::Events().size(), 200u);
    EXPECT_EQ(Analytics::userId(), "id199");
    // Counts the worker's 200 SetUserId calls; the main thread's 200 reads through userId() do not
    // add to it.
    EXPECT_EQ(Analytics::userIdCalls(), 200);
    EXPECT_EQ(Analytics::userProperties().size(), 7u);
    EXPECT_TRUE(Analytics::collectionEnabled());
    EXPECT_TRUE(log.Contains("worker done"));
    EXPECT_EQ(log.Count("main line"), 200);
}

TEST_F(AnalyticsSdkTest, AnEngineThatEndsWaitsForItsRunningContinuation) {
    std::atomic<bool> finished = false;
    Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus) {
        // Keeps the continuation running long enough for Restart to meet it unfinished. Without a
        // wait in Restart, the flag would most likely still be false below, and the worker would
        // write to a local that may be gone.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Analytics::SetUserId("late");
        finished = true;
    });
    StepFrames(1);
    Restart();
    EXPECT_TRUE(finished) << "the old run waited for its worker";
    EXPECT_EQ(Analytics::userIdCalls(), 0) << "the worker's call reached the old run only";
}

TEST_F(AnalyticsSdkTest, PredefinedNamesAreDistinctAndIncludeTheSignUpProperty) {
    // Sets drop duplicates, so a repeated label or value makes its set smaller than the list.
    std::set<std::string> labels, values;
    for (auto& [label, value] : Analytics::PredefinedNames()) {
        EXPECT_FALSE(value.empty()) << label;
        labels.insert(label);
        values.insert(value);
    }
    EXPECT_EQ(labels.size(), Analytics::PredefinedNames().size());
    EXPECT_EQ(values.size(), Analytics::PredefinedNames().size());
    EXPECT_TRUE(values.count(Analytics::kUserPropertySignUpMethod));
}
