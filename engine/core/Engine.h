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
#include <concepts>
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
    // Ones made during the walk are visited too.
    template <class F>
    void ForEachComponent(F&& fn) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (Component* c = components_[i].c) fn(*c);
    }
    template <class F>
    void ForEachObject(F&& fn) const {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (SceneObject* o = objects_[i].o) fn(*o);
    }
    // The same for the components whose registered type is `type` or derives from it, at the cost
    // of what it visits: the engine keeps its components listed by type. fn may return false to stop.
    template <class F>
    void ForEachComponentOfType(const TypeInfo& type, F&& fn) const;
    // By C++ type: T's registered type when T registered itself, else a walk over every component.
    // fn(Component&, T&) may return false to stop.
    template <class T, class F>
    void ForEachComponentOf(F&& fn) const;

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

    // Registered objects and components in registration order; `seq` is the Object's registration
    // number, kept when the pointer is cleared, so that a slot is found by binary search.
    struct ObjectSlot {
        uint64_t seq;
        SceneObject* o;
    };
    struct ComponentSlot {
        uint64_t seq;
        Component* c;
    };
    using ComponentList = std::vector<ComponentSlot>;
    static ComponentSlot* FindSlot(ComponentList& list, uint64_t seq);

    EngineSettings settings_;
    Clock clock_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemIndex_;
    std::vector<ObjectSlot> objects_;
    ComponentList components_;
    std::vector<ComponentList> byType_;      // by TypeInfo::index, of each component's GetType()
    std::vector<uint32_t> typesToCompact_;  // byType_ lists with cleared slots
    size_t clearedObjects_ = 0, clearedComponents_ = 0;
    uint64_t nextSeq_ = 1;
    std::unique_ptr<Impl> impl_;
};

template <class F>
void Engine::ForEachComponentOfType(const TypeInfo& type, F&& fn) const {
    // Returns false when fn asked to stop.
    auto call = [&](Component& c) {
        if constexpr (std::is_same_v<decltype(fn(c)), bool>)
            return fn(c);
        else
            return fn(c), true;
    };
    if (&type == &Component::StaticType()) {
        for (size_t i = 0; i < components_.size(); ++i)
            if (Component* c = components_[i].c)
                if (!call(*c)) return;
        return;
    }
    // The lists of the type and its derived types that hold anything, merged by registration
    // order. Slots are only appended or cleared while the engine runs a frame, so indices hold.
    const ComponentList* lists[16];
    std::vector<const ComponentList*> more;
    size_t n = 0;
    for (uint32_t k : Registry::KindsOf(type)) {
        if (k >= byType_.size() || byType_[k].empty()) continue;
        if (n < 16)
            lists[n++] = &byType_[k];
        else
            more.push_back(&byType_[k]);
    }
    if (!more.empty()) more.insert(more.begin(), lists, lists + n);
    const ComponentList* const* all = more.empty() ? lists : more.data();
    const size_t count = more.empty() ? n : more.size();
    if (count == 1) {
        const ComponentList& list = *all[0];
        for (size_t i = 0; i < list.size(); ++i)
            if (Component* c = list[i].c)
                if (!call(*c)) return;
        return;
    }
    size_t at[16] = {};
    std::vector<size_t> atMore(count > 16 ? count : 0, 0);
    size_t* pos = count > 16 ? atMore.data() : at;
    for (;;) {
        size_t best = count;
        uint64_t bestSeq = 0;
        for (size_t k = 0; k < count; ++k)
            if (pos[k] < all[k]->size() && (best == count || (*all[k])[pos[k]].seq < bestSeq)) {
                best = k;
                bestSeq = (*all[k])[pos[k]].seq;
            }
        if (best == count) return;
        Component* c = (*all[best])[pos[best]++].c;
        if (c && !call(*c)) return;
    }
}

// T's own registration, when T made one (a class without ENGINE_COMPONENT answers for its base).
template <class T>
const TypeInfo* RegisteredTypeOf() {
    if constexpr (requires { { T::StaticType() } -> std::same_as<const TypeInfo&>; }) {
        const TypeInfo& t = T::StaticType();
        if (t.cppType && *t.cppType == typeid(T)) return &t;
    }
    return nullptr;
}

template <class T, class F>
void Engine::ForEachComponentOf(F&& fn) const {
    // fn(Component&, T&); false stops the walk.
    auto call = [&](Component& c, T& t) {
        if constexpr (std::is_same_v<decltype(fn(c, t)), bool>)
            return fn(c, t);
        else
            return fn(c, t), true;
    };
    if constexpr (std::is_base_of_v<Component, T>) {
        if (const TypeInfo* type = RegisteredTypeOf<T>()) {
            // Listed as T or below it, so a T (a class without its own registration is listed
            // under its base's).
            ForEachComponentOfType(*type, [&](Component& c) { return call(c, static_cast<T&>(c)); });
            return;
        }
    }
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i].c)
            if (auto* t = dynamic_cast<T*>(c); t && !call(*c, *t)) return;
}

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

// Finds over active objects of all loaded scenes, in creation order. A registered type is looked
// up in the engine's lists by type; any other (an interface) walks every component.
template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
    Ref<T> found;
    Engine::Get().ForEachComponentOf<T>([&](Component& c, T& t) {
        if (c.IsDestroying() || !(includeInactive || c.gameObject().activeInHierarchy())) return true;
        found = Ref<T>(&t);
        return false;
    });
    return found;
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Ref<T>> out;
    Engine::Get().ForEachComponentOf<T>([&](Component& c, T& t) {
        if (!c.IsDestroying() && (includeInactive || c.gameObject().activeInHierarchy())) out.emplace_back(&t);
    });
    return out;
}

}  // namespace engine
