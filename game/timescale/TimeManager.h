#pragma once
// The time-scale service. Screens set a wanted scale (the last write wins); freeze locks, one per
// scene object, force the engine's time scale to 0 while any is held (locks nest). One instance
// per run, created on first use and kept across scene changes; a later duplicate destroys itself.
//
// Invariant: from the next frame at the latest the engine's time scale is 0 while a lock is held,
// else the wanted scale; a direct write of the engine's time scale is undone with "Fix TimeSale :".
#include <mutex>
#include <vector>

#include "engine/core/Core.h"

class TimeManager : public engine::Component {
    ENGINE_COMPONENT(TimeManager, engine::Component)

public:
    static engine::Ref<TimeManager> instance;
    static bool dontDestroyOnLoad;   // the instance's root object survives scene changes
    static std::mutex instanceLock;  // guards the creation of the instance (main thread only)

    float preTimeScale = 1;  // the wanted time scale
    std::vector<engine::Ref<engine::SceneObject>> lockTimeFreezeItems;
    bool initialised = false;
    bool willDestroy = false;  // a duplicate on its way out

    // Reading: 0 while any lock is held, else the wanted scale. Both create the instance.
    static float scale();
    // Stores the wanted scale; applies it at once unless a lock is held.
    static void SetScale(float value);
    static bool IsTimeFreeze();  // scale() <= 0.001

    static void FreezeTime(engine::SceneObject& item);    // takes the instance's next frame to act
    static void UnFreezeTime(engine::SceneObject& item);  // never creates the instance

    static engine::Ref<TimeManager> GetInstance();
    static engine::Ref<TimeManager> Instance() { return GetInstance(); }
    static engine::Ref<TimeManager> UnSafeInstance() { return instance; }

    void AddLockTimeFreezeItem(engine::SceneObject& item);     // only when absent
    void RemoveLockTimeFreezeItem(engine::SceneObject& item);  // the first occurrence
    int lockTimeFreezeItemsCount() const { return static_cast<int>(lockTimeFreezeItems.size()); }
    bool WillBeDestroyed() const { return willDestroy; }

    // Runs once: takes the engine's current time scale as the wanted one, names the object.
    virtual void Init();

protected:
    void Awake() override;   // a duplicate destroys itself; the first becomes the instance
    void Update() override;  // applies the invariant and drops locks of destroyed objects
};
