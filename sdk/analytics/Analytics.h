#pragma once
// Stand-in for the analytics SDK: records every call instead of sending anything, and is
// scriptable (the dependency check's outcome and how many frames it takes). Deterministic; the
// check's continuation is delivered on the main thread at the start of a later frame, never
// inside the request. State lives with the running engine, so every run starts clean.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
std::string DependencyStatusName(DependencyStatus status);

// One logged event.
struct AnalyticsEventRecord {
    std::string name;
    std::string parameterName;  // empty when logged by name alone
    int64_t parameterValue = 0;
    int frame = 0;
    double realTime = 0;
};

class Analytics {
public:
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& id);
    static void SetSessionTimeoutDuration(int64_t milliseconds);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue);

    // Scripting (tests and runs): the next checks' outcome and delay, at least one frame.
    static void ScriptDependencyCheck(DependencyStatus status, int frames = 1);

    // Recording.
    static const std::vector<AnalyticsEventRecord>& Events();
    static std::vector<std::string> EventNames();
    static int DependencyChecks();
    static bool collectionEnabled();
    static const std::map<std::string, std::string>& userProperties();
    static const std::string& userId();
    static int64_t sessionTimeoutMilliseconds();
};

}  // namespace sdk
