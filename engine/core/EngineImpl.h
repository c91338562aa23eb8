#pragma once
// Internal state of the engine shared by the engine/core sources. Not for use outside engine/core.
#include <deque>
#include <map>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/FixedStepAccumulator.h"
#include "engine/core/Log.h"

namespace engine {

struct Engine::Impl {
    explicit Impl(Engine& e) : engine(e), fixedSteps(e.settings().maxFixedSteps) {}
    Engine& engine;
    Clock& clock() { return engine.clock_; }
    FixedStepAccumulator fixedSteps;

    // Scenes
    std::vector<std::unique_ptr<Scene>> scenes;  // running scenes in load order
    Scene* active = nullptr;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> templateStore;
    std::map<std::string, SceneObject*, std::less<>> templates;
    std::map<const SceneObject*, std::string> templateNames;
    std::vector<std::string> buildList;
    std::map<std::string, std::string, std::less<>> outsideBuild;  // scene name -> its file

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;  // empty: load at once
        int stage = 0;
        Json content;
    };
    std::deque<PendingLoad> loads;

    // Tasks. A task sits in exactly one wait list while suspended (none while it awaits a nested
    // task), so a pass visits only the tasks that may be due; the normal pass resumes them in
    // start order, as one list over every kind of wait would.
    struct Timer {
        double until;
        Task::Handle task;
    };
    std::vector<std::pair<uint64_t, Task::Handle>> tasks;  // not yet freed, by id (start order)
    // By frame parity, due in the normal pass of that frame: the tasks the pass before put back in
    // start order, and the ones put there any other way (started, woken, timers run out early).
    std::vector<Task::Handle> nextFrame[2], nextFrameOther[2];
    std::vector<Task::Handle> nextScratch;
    std::vector<Timer> scaledTimers, realTimers;  // heaps, earliest first
    std::vector<Task::Handle> conditions;         // asked at every normal pass
    std::vector<Task::Handle> endOfFrame, endScratch;
    bool endOfFrameUnsorted = false;
    std::vector<Task::Handle> due;    // the normal pass's list when it takes from several lists
    std::vector<Task::Handle> ended;  // finished or stopped, freed at the next reap
    bool stoppedWhileWaiting = false;  // a stopped task may still sit in a wait list
    uint64_t nextTaskId = 1;
    Task::Handle FindTask(uint64_t id) const;  // empty once freed
    uint64_t StartTask(Component& owner, Task::Handle h, Task::Handle parent);
    void ResumeTask(Task::Handle h);
    void PlaceTask(Task::Handle h);  // after a resume: into the list of what it waits for
    void PushNextFrame(Task::Handle h);
    void EndTask(Task::Handle h, bool waiting);
    void KillTask(Task::Handle h);
    void KillTasksOf(const Component& owner);
    void RunTasks(bool endOfFrame);
    template <bool withConditions>
    void ResumeDue(const std::vector<Task::Handle>& list, int frame);
    void ReapTasks();

    // Per-frame lists: the components whose class has the call and that are started, enabled and
    // active, in creation order. A component coming back during a pass is placed by its number;
    // the pass's cursor moves with it, so it is called this pass when its turn is still ahead.
    struct RunList {
        ComponentList slots;
        size_t cleared = 0;
        size_t cursor = SIZE_MAX;  // the slot being called while a pass runs
        void Insert(Component& c, uint64_t seq);
        void Remove(uint64_t seq);
        void Compact();
    };
    RunList fixedUpdates, updates, lateUpdates;
    // Puts a component in or takes it out of the lists its state asks for.
    void UpdateListed(Component& c);
    template <class F>
    void RunPass(RunList& list, F&& fn);

    // Delayed calls
    struct InvokeEntry {
        Component* owner;
        std::shared_ptr<Handle> ownerHandle;
        std::string method;
        double due;
        float rate;  // <= 0: once
        bool dead = false;
    };
    std::vector<InvokeEntry> invokes;
    void RunInvokes();
    void CancelInvokesOf(const Component& owner, const std::string* method);

    // Destruction
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<Ref<Object>> destroyQueue;
    void ProcessDestroys();
    void DestroyObjectNow(SceneObject& o);
    void DestroyComponentNow(Component& c);

    // Lifecycle
    // Components that may start at the next frame's first step, in creation order. One that is
    // not ready then (disabled, inactive) leaves the list and comes back when it may be ready.
    std::vector<Ref<Component>> pendingStart;
    bool pendingStartUnsorted = false;
    std::vector<Ref<Component>> starting;  // the list being started
    size_t startingAt = SIZE_MAX;          // its cursor while RunStarts runs
    uint64_t startingBefore = 0;           // components registered since wait for the next frame
    uint64_t startingSeq = 0;              // the one being started
    void QueueStart(Component& c);
    void RunStarts();
    void Activate(SceneObject& root);    // Awake/OnEnable for the active part of a new or activated tree
    void Deactivate(SceneObject& root);  // OnDisable and task stop for a deactivated tree
    void Awake(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);

    // Loads
    void ProcessLoads();
    bool ApplyLoad(PendingLoad& load);
    bool ReadSceneFile(const std::string& name, Json& out);

    // App
    std::string dataRoot, persistentPath, cachePath, streamingPath, picturesPath, assetsRoot;
    std::string language, zone, deviceId;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = -2;
    bool quit = false;
    std::mt19937 rng;

    template <class F>
    void Guard(const Object& target, const char* what, F&& fn);

    // Asset trees (Assets.cpp) and the raw moves they and Transform need.
    struct AssetWriter;
    struct AssetReader;
    static void MoveTree(SceneObject& root, Scene& from, Scene& to);
    // Marks an object (with its components and descendants) or a component as going.
    static void MarkDestroying(Object& o);
};

// The running engine's state; throws when no engine runs.
Engine::Impl& CurrentImpl();
inline Engine::Impl& I() { return CurrentImpl(); }

std::string DescribeForLog(const Object& o);

// Runs fn and logs whatever it throws, standard exception or not, as an error naming where();
// nothing escapes. where() is only called when something was thrown.
template <class F, class W>
void RunLoggingExceptions(F&& fn, W&& where, const Object* context) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + where() + ": " + e.what(), context);
    } catch (...) {
        Log::Error("Unknown exception in " + where(), context);
    }
}

template <class F>
void Engine::Impl::Guard(const Object& target, const char* what, F&& fn) {
    RunLoggingExceptions(
        fn, [&] { return std::string(what) + " of " + DescribeForLog(target); }, &target);
}

}  // namespace engine
