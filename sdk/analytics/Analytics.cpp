/*
 * Keeps an in-memory record of analytics calls and plays out dependency checks for one engine run.
 * AnalyticsSystem owns the Recorder and publishes a pointer to it; setters, event logging and
 * getters reach it through WithRecorder, under one mutex. A requested check waits in a pending
 * list until BeginFrame finds it due and starts its continuation on a thread. The pending list,
 * the threads, the check count and the scripted outcome are used without that mutex, so they
 * belong to the main thread.
 */
#include "sdk/analytics/Analytics.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace sdk {

namespace {

// What the SDK has been told in this run. Settings may come from the check's worker thread,
// so every access holds the lock.
struct Recorder {
    std::vector<AnalyticsEventRecord> events;
    std::map<std::string, std::string> properties;
    std::string userId;
    // Counts calls, not distinct ids: setting the same id twice adds two.
    int userIdCalls = 0;
    int64_t sessionTimeout = 0;
    bool collection = false;
};

// A function-local static is built on first use, so the mutex exists whichever translation unit
// asks for it first.
std::mutex& RecorderMutex() {
    static std::mutex m;
    return m;
}
// The running engine's recorder; none between runs, so a late worker writes nowhere.
Recorder*& CurrentRecorder() {
    static Recorder* current = nullptr;
    return current;
}

// Runs f while the lock is held. The mutex is not recursive, so f must not call WithRecorder again
// or it would deadlock. With no current recorder f is skipped, and the getters built on this
// return their initial values, such as false, 0 or an empty string.
template <class F>
void WithRecorder(F&& f) {
    std::lock_guard lock(RecorderMutex());
    if (auto* r = CurrentRecorder()) f(*r);
}

// The SDK's state for one engine run; also starts the check's continuations.
class AnalyticsSystem : public engine::System {
public:
    struct Pending {
        // The first frame count at which the continuation may start.
        int dueFrame;
        DependencyStatus status;
        std::function<void(DependencyStatus)> continuation;
    };

    AnalyticsSystem() {
        std::lock_guard lock(RecorderMutex());
        CurrentRecorder() = &recorder;
    }
    ~AnalyticsSystem() override {
        // Join before taking the lock: a continuation still running may need the same mutex for a
        // settings call, and holding it here while waiting would deadlock. The recorder is also
        // still published at this point, so those last calls are recorded.
        JoinWorkers();
        std::lock_guard lock(RecorderMutex());
        // Clears the pointer only if it is still ours, so a system constructed in the meantime
        // keeps its own recorder.
        if (CurrentRecorder() == &recorder) CurrentRecorder() = nullptr;
    }

    void BeginFrame() override {
        int now = engine::Time::frameCount();
        // The list is taken out whole and the checks that are not yet due are put back in their
        // old order, which avoids erasing from a vector while walking it.
        auto due = std::move(pending);
        pending.clear();
        for (auto& p : due) {
            if (p.dueFrame > now) {
                pending.push_back(std::move(p));
                continue;
            }
            // The real SDK completes its check on a thread of its own; so does this one.
            workers.emplace_back([status = p.status, continuation = std::move(p.continuation)] {
                // An exception that leaves a thread's function ends the process through
                // std::terminate, so a std::exception is turned into a log line here.
                try {
                    if (continuation) continuation(status);
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("Analytics dependency check continuation failed: ") + e.what());
                }
            });
        }
    }

    // Blocks until the started threads finish, then drops them. It must not run on one of those
    // threads, since a thread cannot join itself.
    void JoinWorkers() {
        for (auto& w : workers)
            if (w.joinable()) w.join();
        workers.clear();
    }

    Recorder recorder;
    std::vector<Pending> pending;
    std::vector<std::thread> workers;
    int checks = 0;
    DependencyStatus scriptedStatus = DependencyStatus::Available;
    int scriptedFrames = 1;
};

}  // namespace

ENGINE_SYSTEM(AnalyticsSystem, 400);

namespace {
AnalyticsSystem& Sys() {
    auto* s = engine::Engine::Get().GetSystem<AnalyticsSystem>();
    if (!s) throw std::logic_error("the analytics SDK stand-in is not part of this engine");
    return *s;
}

// Stamps the event with the current frame and real time and fills the record before locking, so
// the mutex is held only for the push.
void Record(std::string name, std::string parameterName, int64_t value) {
    AnalyticsEventRecord r;
    r.name = std::move(name);
    r.parameterName = std::move(parameterName);
    r.parameterValue = value;
    r.frame = engine::Time::frameCount();
    r.realTime = engine::Time::realtimeAsDouble();
    WithRecorder([&](Recorder& rec) { rec.events.push_back(std::move(r)); });
}
}  // namespace

// The switch has no default, which lets a compiler warn about a missing enumerator; the return
// after it serves values outside the enum.
std::string DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

// Built once on the first call, so the returned reference stays valid. The table is written by
// hand: a constant added to the class appears here only when a row is added too.
const std::vector<std::pair<std::string, std::string>>& Analytics::PredefinedNames() {
    static const std::vector<std::pair<std::string, std::string>> names = {
        {"EventAppOpen", kEventAppOpen},
        {"EventEarnVirtualCurrency", kEventEarnVirtualCurrency},
        {"EventLevelEnd", kEventLevelEnd},
        {"EventLevelStart", kEventLevelStart},
        {"EventLevelUp", kEventLevelUp},
        {"EventLogin", kEventLogin},
        {"EventPostScore", kEventPostScore},
        {"EventSelectContent", kEventSelectContent},
        {"EventShare", kEventShare},
        {"EventSignUp", kEventSignUp},
        {"EventSpendVirtualCurrency", kEventSpendVirtualCurrency},
        {"EventTutorialBegin", kEventTutorialBegin},
        {"EventTutorialComplete", kEventTutorialComplete},
        {"EventUnlockAchievement", kEventUnlockAchievement},
        {"ParameterAchievementId", kParameterAchievementId},
        {"ParameterCharacter", kParameterCharacter},
        {"ParameterContentType", kParameterContentType},
        {"ParameterItemId", kParameterItemId},
        {"ParameterLevel", kParameterLevel},
        {"ParameterLevelName", kParameterLevelName},
        {"ParameterMethod", kParameterMethod},
        {"ParameterScore", kParameterScore},
        {"ParameterSuccess", kParameterSuccess},
        {"ParameterValue", kParameterValue},
        {"ParameterVirtualCurrencyName", kParameterVirtualCurrencyName},
        {"UserPropertySignUpMethod", kUserPropertySignUpMethod},
    };
    return names;
}

// Status and delay are copied at the request, so scripting a new outcome later does not change a
// check already waiting. Requested at frame count 10 with a delay of 1, the check gets dueFrame 11
// and starts in the first BeginFrame that reads 11 or more. The count goes up here, not on
// completion.
void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    auto& s = Sys();
    ++s.checks;
    // A frame counts once it has begun, so "one frame later" is the frame after the current one.
    s.pending.push_back({engine::Time::frameCount() + s.scriptedFrames, s.scriptedStatus, std::move(continuation)});
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    WithRecorder([&](Recorder& r) { r.collection = enabled; });
}
void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    WithRecorder([&](Recorder& r) { r.properties[name] = value; });
}
void Analytics::SetUserId(const std::string& id) {
    WithRecorder([&](Recorder& r) {
        r.userId = id;
        ++r.userIdCalls;
    });
}
void Analytics::SetSessionTimeoutDuration(int64_t milliseconds) {
    WithRecorder([&](Recorder& r) { r.sessionTimeout = milliseconds; });
}
void Analytics::LogEvent(const std::string& name) { Record(name, "", 0); }
void Analytics::LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue) {
    Record(name, parameterName, parameterValue);
}

// The script is not used up by a check; it holds until the next call. Delays below one are raised,
// so 0 or -3 becomes 1 and a continuation cannot fall due in the requesting frame.
void Analytics::ScriptDependencyCheck(DependencyStatus status, int frames) {
    Sys().scriptedStatus = status;
    Sys().scriptedFrames = std::max(1, frames);
}

// Covers only checks whose thread has started; one still pending needs further frames first.
void Analytics::WaitForDependencyChecks() { Sys().JoinWorkers(); }

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<AnalyticsEventRecord> Analytics::Events() {
    std::vector<AnalyticsEventRecord> out;
    WithRecorder([&](Recorder& r) { out = r.events; });
    return out;
}
std::vector<std::string> Analytics::EventNames() {
    std::vector<std::string> out;
    for (auto& e : Events()) out.push_back(e.name);
    return out;
}
int Analytics::DependencyChecks() { return Sys().checks; }
bool Analytics::collectionEnabled() {
    bool on = false;
    WithRecorder([&](Recorder& r) { on = r.collection; });
    return on;
}
std::map<std::string, std::string> Analytics::userProperties() {
    std::map<std::string, std::string> out;
    WithRecorder([&](Recorder& r) { out = r.properties; });
    return out;
}
std::string Analytics::userId() {
    std::string out;
    WithRecorder([&](Recorder& r) { out = r.userId; });
    return out;
}
int Analytics::userIdCalls() {
    int n = 0;
    WithRecorder([&](Recorder& r) { n = r.userIdCalls; });
    return n;
}
int64_t Analytics::sessionTimeoutMilliseconds() {
    int64_t ms = 0;
    WithRecorder([&](Recorder& r) { ms = r.sessionTimeout; });
    return ms;
}

}  // namespace sdk
