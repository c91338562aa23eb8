#include "services/FirebaseSington.h"

ENGINE_REGISTER(FirebaseSington) { t.Field("firebaseInitialized", &FirebaseSington::firebaseInitialized); }

engine::Ref<FirebaseSington> FirebaseSington::_sington;

engine::Ref<FirebaseSington> FirebaseSington::Sington() {
    if (!_sington && engine::App::isPlaying()) {
        auto obj = engine::SceneObject::Create("FirebaseSington");
        _sington = obj->AddComponent<FirebaseSington>();
        engine::Scenes::DontDestroyOnLoad(*obj);
    }
    return _sington;
}

void FirebaseSington::Start() {
    engine::Ref<FirebaseSington> self(this);
    sdk::Analytics::CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
        if (self) self->OnDependencyCheck(status);
    });
}

void FirebaseSington::Update() {
    if (!_sington) _sington = engine::Ref<FirebaseSington>(this);
}

void FirebaseSington::OnDependencyCheck(sdk::DependencyStatus status) {
    dependencyStatus = status;
    if (status != sdk::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + sdk::DependencyStatusName(status));
        return;
    }
    engine::Log::Info("Enabling data collection.");
    sdk::Analytics::SetAnalyticsCollectionEnabled(true);
    engine::Log::Info("Set user properties.");
    sdk::Analytics::SetUserProperty(sdk::Analytics::kUserPropertySignUpMethod, "Google");
    sdk::Analytics::SetUserId("cfiy_wdcq_201");
    sdk::Analytics::SetSessionTimeoutDuration(30LL * 60 * 1000);
    firebaseInitialized = true;
}
