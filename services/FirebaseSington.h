#pragma once
// The analytics wrapper: a kept scene object that starts the analytics SDK on its first frame
// (dependency check, then collection on, the sign-up user property, the user id and the
// inactivity time-out). Events are handed to the SDK whether or not the check has finished.
#include "engine/core/Core.h"
#include "sdk/analytics/Analytics.h"

class FirebaseSington : public engine::Component {
    ENGINE_COMPONENT(FirebaseSington, engine::Component)

public:
    static engine::Ref<FirebaseSington> _sington;

    // Until the check completes: the SDK's value for a failure of another, unlisted kind.
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    // The registered wrapper; creates and keeps one on a new object when there is none.
    static engine::Ref<FirebaseSington> Sington();

protected:
    void Start() override;   // starts the dependency check
    void Update() override;  // a wrapper placed in a scene registers itself when none is

private:
    void OnDependencyCheck(sdk::DependencyStatus status);
};
