/*
 * Derives the engine's time scale from a wanted scale and a list of objects that hold a freeze
 * lock. The static calls reach one shared component, which GetInstance finds or creates on demand.
 * Changes to the lock list only take effect when Update next runs, while SetScale writes to the
 * engine at once if the list is empty.
 */
#include "game/timescale/TimeManager.h"

#include "engine/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

ENGINE_REGISTER(TimeManager) {
    t.Field("preTimeScale", &TimeManager::preTimeScale);
    t.Method("Init", &TimeManager::Init);
}

engine::Ref<TimeManager> TimeManager::instance;
bool TimeManager::dontDestroyOnLoad = true;
std::mutex TimeManager::instanceLock;

namespace {

// The static part lives as long as a run of the game; a new engine is a new run.
class TimeManagerRunState : public engine::System {
public:
    // Clears the statics so that a new engine does not start with the instance of the previous
    // run.
    TimeManagerRunState() {
        TimeManager::instance.Reset();
        TimeManager::dontDestroyOnLoad = true;
    }
};

using engine::text::Float;

}  // namespace

ENGINE_SYSTEM(TimeManagerRunState, 100);

float TimeManager::scale() {
    auto tm = GetInstance();
    if (!tm) return engine::Time::timeScale();
    return tm->lockTimeFreezeItems.empty() ? tm->preTimeScale : 0.0f;
}

void TimeManager::SetScale(float value) {
    auto tm = GetInstance();
    if (!tm) return;
    // Stored even under a lock: SetScale(0.5) then leaves the engine at 0, and Update applies 0.5
    // once the list is empty.
    tm->preTimeScale = value;
    if (tm->lockTimeFreezeItems.empty() && engine::Time::timeScale() != value) engine::Time::SetTimeScale(value);
}

bool TimeManager::IsTimeFreeze() { return scale() <= 0.001f; }

void TimeManager::FreezeTime(engine::SceneObject& item) {
    if (auto tm = GetInstance()) tm->AddLockTimeFreezeItem(item);
}

void TimeManager::UnFreezeTime(engine::SceneObject& item) {
    // Reads instance directly, because without a manager there is no lock to release.
    if (auto tm = instance) tm->RemoveLockTimeFreezeItem(item);
}

engine::Ref<TimeManager> TimeManager::GetInstance() {
    if (instance) return instance;
    // Held for the whole creation, released also when a step throws. The created handler stores
    // the new component in instance before anything else runs, so a call that comes back here
    // from inside the creation returns above without locking; a plain mutex is enough.
    std::lock_guard<std::mutex> guard(instanceLock);
    // A manager already in a scene is adopted before a new one is made; the whole object of each
    // extra one is destroyed.
    auto found = engine::FindObjectsOfType<TimeManager>();
    if (!found.empty()) {
        instance = found.front();
        for (size_t k = 1; k < found.size(); ++k)
            if (found[k] && found[k] != instance) engine::Destroy(&found[k]->gameObject());
    }
    if (!instance) {
        auto obj = engine::SceneObject::Create("TimeManager");
        auto tm = obj->AddComponent<TimeManager>();
        instance = tm;
        // Does nothing if Awake has already run Init while the component was being added.
        if (tm) tm->Init();
    }
    return instance;
}

void TimeManager::AddLockTimeFreezeItem(engine::SceneObject& item) {
    engine::Ref<engine::SceneObject> ref(&item);
    // An object is listed once however often it freezes, so a single release frees it.
    if (std::find(lockTimeFreezeItems.begin(), lockTimeFreezeItems.end(), ref) == lockTimeFreezeItems.end())
        lockTimeFreezeItems.push_back(ref);
}

void TimeManager::RemoveLockTimeFreezeItem(engine::SceneObject& item) {
    engine::Ref<engine::SceneObject> ref(&item);
    auto it = std::find(lockTimeFreezeItems.begin(), lockTimeFreezeItems.end(), ref);
    if (it != lockTimeFreezeItems.end()) lockTimeFreezeItems.erase(it);
}

void TimeManager::Init() {
    // A second run during a freeze would take the engine's 0 as the wanted scale.
    if (initialised) return;
    initialised = true;
    preTimeScale = engine::Time::timeScale();
    gameObject().name = "TimeManager";
}

void TimeManager::Awake() {
    if (instance && instance.get() != this) {
        // Keeps Update of this duplicate from touching the time scale while it still exists.
        willDestroy = true;
        engine::Destroy(&gameObject());
        return;
    }
    if (!instance) {
        instance = engine::Ref<TimeManager>(this);
        Init();
    }
    if (dontDestroyOnLoad) engine::Scenes::DontDestroyOnLoad(instance->transform().root().gameObject());
}

void TimeManager::Update() {
    if (willDestroy) return;
    if (lockTimeFreezeItems.empty()) {
        float wanted = scale();
        if (engine::Time::timeScale() != wanted) {
            engine::Time::SetTimeScale(wanted);
            engine::Log::Info("Fix TimeSale :" + Float(wanted), this);
        }
        return;
    }
    // Written before the dead locks are dropped, so when the last owner has been destroyed, time
    // resumes one frame later.
    engine::Time::SetTimeScale(0);
    for (size_t k = 0; k < lockTimeFreezeItems.size(); ++k) {
        if (!lockTimeFreezeItems[k]) {
            lockTimeFreezeItems.erase(lockTimeFreezeItems.begin() + static_cast<long>(k));
            // At k = 0 this wraps around, which is defined for size_t, and the loop's ++k brings
            // it back to 0.
            --k;  // step back one place after each removal
        }
    }
}
