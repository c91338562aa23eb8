#pragma once
// The running engine: owns the scenes, the clock, the frame loop and the services of engine/core.
//
// Thread: one engine at a time, made, stepped and ended on the main thread, like everything it calls.
// Ownership: the engine owns its systems and scenes, a scene its objects, an object its components.
// Never delete an object or a component: Destroy it. Ending the engine frees everything without
// lifecycle calls.
//
// Frame order:
//   1. first-frame calls (Start) of components not yet started
//   2. systems: input
//   3. physics steps, fixed step on scaled time, none at time scale 0, at most maxFixedSteps;
//      each: FixedUpdate calls, systems' fixed-step work (tweens, forces, simulation, contacts)
//   4. Update calls   5. resumable tasks   6. delayed calls   7. systems: tweens
//   8. LateUpdate calls   9. deferred destruction   10. systems: render
//   11. end-of-frame waits   12. systems: end of frame   13. scene loads asked for during the frame,
//   then the destruction asked for since step 9
// A call in any step may create, disable or destroy anything (see Component.h for when it acts).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Engine modules (input, physics, tweens, rendering...) hook into the frame through this.
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}           // input
    virtual void FixedStep(float step) {}  // after the FixedUpdate calls of one physics step
    virtual void Tweens() {}               // after delayed calls
    virtual void Render() {}               // after deferred destruction
    virtual void EndFrame() {}             // after end-of-frame waits, before scene loads
    virtual void SceneLoaded(Scene& scene) {}
    virtual void ObjectDestroyed(Object& object) {}  // just before the memory goes
};

// Engine modules register their system once (ENGINE_SYSTEM in a source file); every engine
// creates one of each, lowest order first, so tests and runs get the same set.
class SystemRegistry {
public:
    using Factory = std::function<std::unique_ptr<System>()>;
    static bool Add(std::string name, int order, std::type_index type, Factory factory);
    struct Entry {
        std::string name;
        int order;
        std::type_index type;
        Factory factory;
    };
    static const std::vector<Entry>& Entries();
};

#define ENGINE_SYSTEM(T, order)                                              \
    [[maybe_unused]] static const bool ENGINE_CAT(engineSystem_, __LINE__) = \
        ::engine::SystemRegistry::Add(#T, order, typeid(T), [] { return std::unique_ptr<::engine::System>(new T()); })

struct EngineSettings {
    AppSettings app;
    float fixedDeltaTime = 0.02f;
    int maxFixedSteps = 8;
    uint32_t randomSeed = 12345;
    bool loadBuildList = true;  // read assets/build.json
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();  // the engine of this run; throws when none exists
    static Engine* Current();

    // One frame with the given unscaled frame time.
    void Frame(float unscaledDelta);
    // Sends the application's pause, focus and quit notifications to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto sys = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *sys;
        systemIndex_[typeid(T)] = sys.get();
        systems_.push_back(std::move(sys));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    const EngineSettings& settings() const { return settings_; }
    AppSettings& app() { return settings_.app; }

    // Live running components and objects in creation order (destroyed ones are skipped).
    template <class F>
    void ForEachComponent(F&& fn) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (Component* c = components_[i]) fn(*c);
    }
    template <class F>
    void ForEachObject(F&& fn) const {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (SceneObject* o = objects_[i]) fn(*o);
    }

    struct Clock {
        double time = 0, unscaledTime = 0, realTime = 0, fixedTime = 0;
        float delta = 0, unscaledDelta = 0, timeScale = 1, fixedDelta = 0.02f;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    // Read only: frames move the clock, Time sets its scale and step.
    const Clock& clock() const { return clock_; }

    // The state behind the engine, defined in EngineImpl.h for engine/core's own sources.
    struct Impl;

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;
    friend class Scenes;
    friend struct Impl;
    friend Impl& CurrentImpl();

    void RegisterObject(SceneObject& o);
    void RegisterComponent(Component& c);
    void Unregister(Object& o);
    void Compact();

    EngineSettings settings_;
    Clock clock_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemIndex_;
    std::vector<SceneObject*> objects_;
    std::vector<Component*> components_;
    std::unique_ptr<Impl> impl_;
};

// The running engine's system of type T; nullptr when no engine runs or it has none.
template <class T>
T* CurrentSystem() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<T>() : nullptr;
}
// The same for callers that cannot go on without it; `what` names it in the error.
template <class T>
T& RequireSystem(const char* what) {
    if (T* s = CurrentSystem<T>()) return *s;
    throw std::runtime_error(std::string("the engine has no ") + what);
}

// Finds over active objects of all loaded scenes, in creation order.
template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
    Ref<T> found;
    Engine::Get().ForEachComponent([&](Component& c) {
        if (found) return;
        if (auto* t = dynamic_cast<T*>(&c);
            t && !c.IsDestroying() && (includeInactive || c.gameObject().activeInHierarchy()))
            found = Ref<T>(t);
    });
    return found;
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Ref<T>> out;
    Engine::Get().ForEachComponent([&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c);
            t && !c.IsDestroying() && (includeInactive || c.gameObject().activeInHierarchy()))
            out.emplace_back(t);
    });
    return out;
}

}  // namespace engine
