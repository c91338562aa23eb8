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

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;  // empty: load at once
        int stage = 0;
        Json content;
    };
    std::deque<PendingLoad> loads;

    // Tasks
    struct TaskEntry {
        uint64_t id;
        Component* owner;
        std::shared_ptr<Handle> ownerHandle;
        Task::Handle handle;
        uint64_t parent = 0;
        int suspendedFrame = 0;
        bool dead = false;
        bool running = false;
    };
    std::vector<TaskEntry> tasks;
    uint64_t nextTaskId = 1;
    TaskEntry* FindTask(uint64_t id);
    uint64_t StartTask(Component& owner, Task::Handle h, uint64_t parent);
    void ResumeTask(size_t index);
    void KillTask(uint64_t id);
    void KillTasksOf(const Component& owner);
    bool TaskReady(const TaskEntry& t) const;
    void RunTasks(bool endOfFrame);
    void ReapTasks();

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
    std::vector<Ref<Component>> pendingStart;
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
