/*
 * Runs a list of version-bound actions, each at most once per stored key. Start hands the list to
 * CheckAndInvoke, which lets each entry check and mark its own key in Prefs.
 */
#include "services/AppVersionAction.h"

#include <stdexcept>

#include "engine/store/Prefs.h"

ENGINE_REGISTER(AppVersionAction) {}

// Name "1.2" with code "12" gives "VersionAction (1.2:12)". Two entries with the same name and
// code share a key, so the second is skipped.
std::string AppVersionAction::VersionAction::prefsKey() const {
    return "VersionAction (" + versionName + ":" + versionCode + ")";
}

void AppVersionAction::VersionAction::CheckAndInvokeVersionAction() const {
    const std::string key = prefsKey();
    if (engine::Prefs::GetInt(key, 0) == 1) {
        engine::Log::Info(key + " Has Been Invoke Addition Action");
        return;
    }
    engine::Prefs::SetInt(key, 1);
    try {
        engine::Log::Info(key + " begin Invoke Addition Action");
        // A missing action takes the same path as a failing one: the catch logs it, and the next
        // entry in the list still runs.
        if (!additionAction) throw std::runtime_error("the action is missing");
        additionAction();
        engine::Log::Info(key + " end Invoke Addition Action");
    } catch (const std::exception& e) {
        engine::Log::Info(key + " exception Invoke Addition Action : " + e.what());
    }
}

void AppVersionAction::VersionAction::CheckAndInvoke(const std::vector<VersionAction>& versionActions) {
    for (const auto& action : versionActions) action.CheckAndInvokeVersionAction();
    engine::Log::Info("End VersionAction Checker");
}

void AppVersionAction::Start() {
    // VersionCode_1_Action and VersionCode_2_Action are kept out of the list: there is nothing to
    // run for those versions.
    std::vector<VersionAction> versionActions;
    VersionAction::CheckAndInvoke(versionActions);
}
