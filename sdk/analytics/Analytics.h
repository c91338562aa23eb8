#pragma once
// Stand-in for the analytics SDK: records every call instead of sending anything, and is
// scriptable (the dependency check's outcome and how many frames it takes). The check completes
// at the start of a later frame, never inside the request, and its continuation then runs on a
// worker thread, as the real one's does. The settings calls and the recording are safe from any
// thread; events are logged from the main thread. State lives with the running engine, so every
// run starts clean (the engine waits for running continuations before it goes).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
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
    // Predefined names of events, parameters and user properties.
    static constexpr const char* kEventAppOpen = "app_open";
    static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventPostScore = "post_score";
    static constexpr const char* kEventSelectContent = "select_content";
    static constexpr const char* kEventShare = "share";
    static constexpr const char* kEventSignUp = "sign_up";
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kEventTutorialBegin = "tutorial_begin";
    static constexpr const char* kEventTutorialComplete = "tutorial_complete";
    static constexpr const char* kEventUnlockAchievement = "unlock_achievement";
    static constexpr const char* kParameterAchievementId = "achievement_id";
    static constexpr const char* kParameterCharacter = "character";
    static constexpr const char* kParameterContentType = "content_type";
    static constexpr const char* kParameterItemId = "item_id";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterMethod = "method";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterSuccess = "success";
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";
    // Every predefined name as (label, value), in a fixed order.
    static const std::vector<std::pair<std::string, std::string>>& PredefinedNames();

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& id);
    static void SetSessionTimeoutDuration(int64_t milliseconds);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue);

    // Scripting (tests and runs): the next checks' outcome and delay, at least one frame.
    static void ScriptDependencyCheck(DependencyStatus status, int frames = 1);
    // Main thread: waits until every continuation started so far has returned.
    static void WaitForDependencyChecks();

    // Recording.
    static std::vector<AnalyticsEventRecord> Events();
    static std::vector<std::string> EventNames();
    static int DependencyChecks();
    static bool collectionEnabled();
    static std::map<std::string, std::string> userProperties();
    static std::string userId();
    static int userIdCalls();
    static int64_t sessionTimeoutMilliseconds();
};

}  // namespace sdk
