#include "sdk/analytics/Analytics.h"

#include <algorithm>

namespace sdk {

namespace {

// The SDK's state for one engine run; also delivers the check's continuations.
class AnalyticsSystem : public engine::System {
public:
    struct Pending {
        int dueFrame;
        DependencyStatus status;
        std::function<void(DependencyStatus)> continuation;
    };

    void BeginFrame() override {
        int now = engine::Time::frameCount();
        auto due = std::move(pending);
        pending.clear();
        for (auto& p : due) {
            if (p.dueFrame > now) {
                pending.push_back(std::move(p));
                continue;
            }
            try {
                if (p.continuation) p.continuation(p.status);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Analytics dependency check continuation failed: ") + e.what());
            }
        }
    }

    std::vector<Pending> pending;
    std::vector<AnalyticsEventRecord> events;
    std::map<std::string, std::string> properties;
    std::string userId;
    int64_t sessionTimeout = 0;
    bool collection = false;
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

void Record(std::string name, std::string parameterName, int64_t value) {
    AnalyticsEventRecord r;
    r.name = std::move(name);
    r.parameterName = std::move(parameterName);
    r.parameterValue = value;
    r.frame = engine::Time::frameCount();
    r.realTime = engine::Time::realtimeAsDouble();
    Sys().events.push_back(std::move(r));
}
}  // namespace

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

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    auto& s = Sys();
    ++s.checks;
    // A frame counts once it has begun, so "one frame later" is the frame after the current one.
    s.pending.push_back({engine::Time::frameCount() + s.scriptedFrames, s.scriptedStatus, std::move(continuation)});
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) { Sys().collection = enabled; }
void Analytics::SetUserProperty(const std::string& name, const std::string& value) { Sys().properties[name] = value; }
void Analytics::SetUserId(const std::string& id) { Sys().userId = id; }
void Analytics::SetSessionTimeoutDuration(int64_t milliseconds) { Sys().sessionTimeout = milliseconds; }
void Analytics::LogEvent(const std::string& name) { Record(name, "", 0); }
void Analytics::LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue) {
    Record(name, parameterName, parameterValue);
}

void Analytics::ScriptDependencyCheck(DependencyStatus status, int frames) {
    Sys().scriptedStatus = status;
    Sys().scriptedFrames = std::max(1, frames);
}

const std::vector<AnalyticsEventRecord>& Analytics::Events() { return Sys().events; }
std::vector<std::string> Analytics::EventNames() {
    std::vector<std::string> out;
    for (auto& e : Sys().events) out.push_back(e.name);
    return out;
}
int Analytics::DependencyChecks() { return Sys().checks; }
bool Analytics::collectionEnabled() { return Sys().collection; }
const std::map<std::string, std::string>& Analytics::userProperties() { return Sys().properties; }
const std::string& Analytics::userId() { return Sys().userId; }
int64_t Analytics::sessionTimeoutMilliseconds() { return Sys().sessionTimeout; }

}  // namespace sdk
