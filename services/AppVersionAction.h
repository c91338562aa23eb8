#pragma once
// Runs actions once per application version, remembering in the persistent store that each was
// started. Made by the facade at start-up; its own list is empty in this game.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

class AppVersionAction : public engine::Component {
    ENGINE_COMPONENT(AppVersionAction, engine::Component)

public:
    struct VersionAction {
        std::string versionName;
        std::string versionCode;
        std::function<void()> additionAction;  // run once in this version

        // "VersionAction (" + versionName + ":" + versionCode + ")": 1 once the action was started.
        std::string prefsKey() const;
        // Marks the key first, so an action that throws (or is missing) is not tried again.
        void CheckAndInvokeVersionAction() const;
        static void CheckAndInvoke(const std::vector<VersionAction>& versionActions);
    };

    void VersionCode_1_Action() {}
    void VersionCode_2_Action() {}

protected:
    void Start() override;  // runs this game's list (empty)
};
