#pragma once
// The analytics wrapper: a kept scene object that starts the analytics SDK on its first frame
// (dependency check, then collection on, the sign-up user property, the user id when one is
// configured, and the inactivity time-out). Events are handed to the SDK whether or not the
// check has finished.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "sdk/analytics/Analytics.h"

class FirebaseSington : public engine::Component {
    ENGINE_COMPONENT(FirebaseSington, engine::Component)

public:
    static engine::Ref<FirebaseSington> _sington;

    // Until the check completes: the SDK's value for a failure of another, unlisted kind.
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;
    // Configuration (the "FirebaseSington" template or a placed wrapper); empty: no user id is set.
    std::string analyticsUserId;

    // The registered wrapper; creates and keeps one when there is none, from the template
    // "FirebaseSington" when there is one.
    static engine::Ref<FirebaseSington> Sington();

    // What the check's continuation wrote; it runs on the SDK's worker thread and may outlive
    // this component, so it writes here and the fields above follow on the main thread.
    struct CheckResult {
        std::atomic<sdk::DependencyStatus> status{sdk::DependencyStatus::UnavailableOther};
        std::atomic<bool> done{false};
        std::atomic<bool> initialized{false};
    };

protected:
    void Start() override;   // starts the dependency check
    void Update() override;  // registers a placed wrapper when none is; takes over the check's result

private:
    std::shared_ptr<CheckResult> result_ = std::make_shared<CheckResult>();
    void SyncResult();
    static void OnDependencyCheck(CheckResult& result, const std::string& userId, sdk::DependencyStatus status);
};
