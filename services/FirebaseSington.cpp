/*
 * Provides one kept analytics wrapper and starts the SDK's dependency check from it. The outcome
 * travels in two steps: the continuation writes the shared atomic CheckResult, and Update copies
 * that into the plain fields once it is complete. Sington creates a wrapper on demand, while one
 * placed in a scene registers itself in Update.
 */
#include "services/FirebaseSington.h"

ENGINE_REGISTER(FirebaseSington) {
    t.Field("firebaseInitialized", &FirebaseSington::firebaseInitialized);
    t.Field("analyticsUserId", &FirebaseSington::analyticsUserId);
}

engine::Ref<FirebaseSington> FirebaseSington::_sington;

engine::Ref<FirebaseSington> FirebaseSington::Sington() {
    // Outside play mode nothing is created, so the returned reference can be empty.
    if (!_sington && engine::App::isPlaying()) {
        engine::Ref<FirebaseSington> made;
        if (auto original = engine::Templates::Load("FirebaseSington")) {
            auto copy = engine::Instantiate(original);
            if (copy) made = copy->GetComponent<FirebaseSington>();
            if (!made) {
                engine::Log::Error("FirebaseSington: the template \"FirebaseSington\" holds no FirebaseSington");
                if (copy) engine::Destroy(copy.get());
            }
        }
        if (!made) made = engine::SceneObject::Create("FirebaseSington")->AddComponent<FirebaseSington>();
        made->gameObject().name = "FirebaseSington";
        engine::Scenes::DontDestroyOnLoad(made->gameObject());
        _sington = made;
    }
    return _sington;
}

void FirebaseSington::Start() {
    // The continuation holds the result and a copy of the id, never the component.
    sdk::Analytics::CheckAndFixDependenciesAsync(
        [result = result_, userId = analyticsUserId](sdk::DependencyStatus status) {
            OnDependencyCheck(*result, userId, status);
        });
}

void FirebaseSington::Update() {
    // Fills only an empty slot, so a wrapper that is already registered keeps its place.
    if (!_sington) _sington = engine::Ref<FirebaseSington>(this);
    SyncResult();
}

void FirebaseSington::SyncResult() {
    // OnDependencyCheck writes done last, so once it reads true the other two values are final.
    if (!result_->done.load()) return;
    dependencyStatus = result_->status.load();
    firebaseInitialized = result_->initialized.load();
}

void FirebaseSington::OnDependencyCheck(CheckResult& result, const std::string& userId,
                                        sdk::DependencyStatus status) {
    result.status = status;
    if (status != sdk::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + sdk::DependencyStatusName(status));
        // A failed check also counts as done; initialized stays false and Update still takes over
        // the status.
        result.done = true;
        return;
    }
    engine::Log::Info("Enabling data collection.");
    sdk::Analytics::SetAnalyticsCollectionEnabled(true);
    engine::Log::Info("Set user properties.");
    sdk::Analytics::SetUserProperty(sdk::Analytics::kUserPropertySignUpMethod, "Google");
    if (!userId.empty()) sdk::Analytics::SetUserId(userId);
    // The product is 1,800,000, which is thirty minutes in milliseconds.
    sdk::Analytics::SetSessionTimeoutDuration(30LL * 60 * 1000);
    result.initialized = true;
    result.done = true;
}
