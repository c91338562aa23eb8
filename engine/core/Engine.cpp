/*
 * Builds the engine from its settings, keeps the registry of live objects and components, and
 * drives each frame. Frame fixes the order: starts, fixed steps, updates, tasks, delayed calls,
 * late updates, destruction, rendering, then scene loads. Objects and components draw sequence
 * numbers from one counter, and the registry and the per-frame lists stay sorted by them.
 * Callbacks may change these lists while they are walked, so removal only clears a slot and
 * Compact drops cleared slots at the end of the frame. Time, App and Random are static fronts over
 * the state of the one running engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/EngineImpl.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Set by the constructor and cleared last in the destructor; Get throws while it is null.
Engine* current = nullptr;

// The first variable that is set and not empty decides, and only its first two letters count:
// "de_DE.UTF-8" gives "de" and so "German". "C", an unlisted code or no variable at all gives
// "English".
std::string LanguageFromLocale() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* n : names)
        if (const char* v = std::getenv(n); v && *v) {
            locale = v;
            break;
        }
    static const std::pair<const char*, const char*> table[] = {
        {"en", "English"}, {"zh", "Chinese"},  {"de", "German"},  {"fr", "French"},     {"es", "Spanish"},
        {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},  {"pt", "Portuguese"}, {"ru", "Russian"},
        {"ar", "Arabic"},  {"nl", "Dutch"},    {"tr", "Turkish"}, {"pl", "Polish"},     {"sv", "Swedish"}};
    std::string code = locale.substr(0, 2);
    for (auto& [c, name] : table)
        if (code == c) return name;
    return "English";
}

// TZ wins over the system link, less a leading colon. Otherwise the name is what follows
// "zoneinfo/" (9 characters) in the link target: "/usr/share/zoneinfo/Europe/Paris" gives
// "Europe/Paris". If /etc/localtime is not a link, read_symlink reports an error and the result is
// "UTC".
std::string ZoneFromEnvironment() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) return tz[0] == ':' ? tz + 1 : tz;
    std::error_code ec;
    auto target = fs::read_symlink("/etc/localtime", ec);
    if (!ec) {
        std::string s = target.string();
        if (auto pos = s.find("zoneinfo/"); pos != std::string::npos) return s.substr(pos + 9);
    }
    return "UTC";
}
}  // namespace

// A component must be attached to an object here, since gameObject() throws otherwise.
std::string DescribeForLog(const Object& o) {
    std::string type = o.GetType().name;
    if (auto* c = dynamic_cast<const Component*>(&o)) {
        return type + " on \"" + c->gameObject().name + "\"";
    }
    return type + " \"" + o.name + "\"";
}

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)), impl_(std::make_unique<Impl>(*this)) {
    // Thrown before current is assigned, so the engine already running stays the current one.
    if (current) throw std::logic_error("only one engine may run at a time");
    current = this;
    auto& a = settings_.app;
    auto& i = *impl_;
    i.rng.seed(settings_.randomSeed);
    clock_.fixedDelta = settings_.fixedDeltaTime;

    i.assetsRoot = a.assetsRoot.empty() ? std::string("assets") : a.assetsRoot;
    i.dataRoot = a.dataRoot.empty() ? (fs::temp_directory_path() / a.temporaryFolderName).string() : a.dataRoot;
    i.persistentPath = (fs::path(i.dataRoot) / "persistent").string();
    i.cachePath = (fs::path(i.dataRoot) / "cache").string();
    i.picturesPath = (fs::path(i.dataRoot) / "pictures").string();
    i.streamingPath = (fs::path(i.assetsRoot) / "streaming").string();
    std::error_code ec;
    // The error code overload does not throw when a folder cannot be made; construction goes on.
    for (auto& p : {i.persistentPath, i.cachePath, i.picturesPath}) fs::create_directories(p, ec);
    i.language = a.language.empty() ? LanguageFromLocale() : a.language;
    i.zone = a.locationZone.empty() ? ZoneFromEnvironment() : a.locationZone;
    if (a.deviceId.empty()) {
        // Derived from the data root path, so moving the data root changes the id too.
        i.deviceId = std::to_string(std::hash<std::string>{}(i.dataRoot));
    } else {
        i.deviceId = a.deviceId;
    }

    i.persistent = std::make_unique<Scene>("DontDestroyOnLoad", true);
    i.persistent->persistent_ = true;
    i.templateStore = std::make_unique<Scene>("<templates>", false);

    // Entries come sorted by order, so each loop over systems_ in Frame runs the systems in that
    // order. systems_ owns them and systemIndex_ holds plain pointers for lookup by type.
    for (auto& entry : SystemRegistry::Entries()) {
        auto sys = entry.factory();
        systemIndex_[entry.type] = sys.get();
        systems_.push_back(std::move(sys));
    }

    Layers::ResetToDefaults();
    if (settings_.loadBuildList) {
        Json build;
        std::string path = (fs::path(i.assetsRoot) / "build.json").string();
        if (fs::exists(path) && assets::ReadFile(path, build)) {
            std::vector<std::string> names;
            for (auto& n : build.value("scenes", Json::array())) names.push_back(n.get<std::string>());
            i.buildList = names;
            Json layers = build.value("layers", Json::object());
            // Layer keys are numbers written as text: "8": "PlayerCar" becomes SetName(8,
            // "PlayerCar"). stoi throws on a key that does not start with a number.
            for (auto& [k, v] : layers.items()) Layers::SetName(std::stoi(k), v.get<std::string>());
        }
    }
}

namespace {
std::vector<SystemRegistry::Entry>& SystemEntries() {
    // Built on first use, so registrations made during static initialisation work whatever order
    // the source files are initialised in.
    static std::vector<SystemRegistry::Entry> entries;
    return entries;
}
}  // namespace

bool SystemRegistry::Add(std::string name, int order, std::type_index type, Factory factory) {
    auto& e = SystemEntries();
    e.push_back({std::move(name), order, type, std::move(factory)});
    // Stable, so systems with equal order keep the order in which they were added.
    std::stable_sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return true;
}
const std::vector<SystemRegistry::Entry>& SystemRegistry::Entries() { return SystemEntries(); }

// Task frames go first, while the components they may refer to still exist. The scenes go before
// the systems, and current is cleared last, so Get still works for code run by destructors.
Engine::~Engine() {
    auto& i = *impl_;
    // Tear down without lifecycle calls: the run is over.
    for (auto& t : i.tasks)
        if (t.second) t.second.destroy();
    i.tasks.clear();
    i.ended.clear();
    i.invokes.clear();
    i.loads.clear();
    objects_.clear();
    components_.clear();
    i.scenes.clear();
    i.persistent.reset();
    i.templateStore.reset();
    systems_.clear();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}
Engine* Engine::Current() { return current; }
Engine::Impl& CurrentImpl() { return *Engine::Get().impl_; }

// Numbers only grow, so appending keeps the list sorted by seq, which the binary searches in
// FindSlot and Unregister rely on.
void Engine::RegisterObject(SceneObject& o) {
    o.seq_ = nextSeq_++;
    objects_.push_back({o.seq_, &o});
}
void Engine::RegisterComponent(Component& c) {
    c.seq_ = nextSeq_++;
    components_.push_back({c.seq_, &c});
    const TypeInfo& type = c.GetType();
    if (byType_.size() <= type.index) byType_.resize(Registry::Count());
    byType_[type.index].push_back({c.seq_, &c});
    // A class without its own registration may add per-frame calls its registered base lacks.
    c.frameCalls_ = static_cast<uint8_t>(type.cppType && *type.cppType == typeid(c) ? type.frameCalls : kAllFrameCalls);
    c.registered_ = true;
    // Queued even if disabled or not yet awake: RunStarts drops a component that is not ready, and
    // UpdateListed or Awake queues it again.
    impl_->QueueStart(c);
}

// A cleared slot keeps its seq and is still found, so callers test slot->c as well.
Engine::ComponentSlot* Engine::FindSlot(ComponentList& list, uint64_t seq) {
    auto it = std::lower_bound(list.begin(), list.end(), seq, [](const ComponentSlot& s, uint64_t v) { return s.seq < v; });
    return it != list.end() && it->seq == seq ? &*it : nullptr;
}

void Engine::Unregister(Object& o) {
    if (auto* c = dynamic_cast<Component*>(&o)) {
        if (!c->registered_) return;
        // Cleared before UpdateListed, which then sees that the component no longer belongs in the
        // per-frame lists and takes it out.
        c->registered_ = false;
        impl_->UpdateListed(*c);
        // The slot is emptied, not erased, because a loop may be walking the list. The test of
        // slot->c keeps the count of cleared slots right.
        if (ComponentSlot* slot = FindSlot(components_, c->seq_); slot && slot->c) {
            slot->c = nullptr;
            ++clearedComponents_;
        }
        const uint32_t type = c->GetType().index;
        if (type < byType_.size())
            if (ComponentSlot* slot = FindSlot(byType_[type], c->seq_); slot && slot->c) {
                slot->c = nullptr;
                typesToCompact_.push_back(type);
            }
    } else if (auto* so = dynamic_cast<SceneObject*>(&o)) {
        auto it = std::lower_bound(objects_.begin(), objects_.end(), so->seq_,
                                   [](const ObjectSlot& s, uint64_t v) { return s.seq < v; });
        if (it != objects_.end() && it->seq == so->seq_ && it->o) {
            it->o = nullptr;
            ++clearedObjects_;
        }
    }
}

// Between frames nothing walks the lists, so cleared slots can go.
void Engine::Compact() {
    if (clearedComponents_) std::erase_if(components_, [](const ComponentSlot& s) { return !s.c; });
    if (clearedObjects_) std::erase_if(objects_, [](const ObjectSlot& s) { return !s.o; });
    clearedComponents_ = clearedObjects_ = 0;
    // A type may be noted more than once; the repeat finds nothing left to erase.
    for (uint32_t type : typesToCompact_) std::erase_if(byType_[type], [](const ComponentSlot& s) { return !s.c; });
    typesToCompact_.clear();
    for (auto* list : {&impl_->fixedUpdates, &impl_->updates, &impl_->lateUpdates}) list->Compact();
}

// ---- per-frame lists -------------------------------------------------------------------------

void Engine::Impl::RunList::Insert(Component& c, uint64_t seq) {
    // The usual case: the newest component has the highest number and goes at the end.
    if (slots.empty() || slots.back().seq < seq) {
        slots.push_back({seq, &c});
        return;
    }
    auto it = std::lower_bound(slots.begin(), slots.end(), seq, [](const ComponentSlot& s, uint64_t v) { return s.seq < v; });
    // Removed and added again before Compact ran, so the old slot is filled again and no longer
    // counts as cleared.
    if (it != slots.end() && it->seq == seq) {
        if (!it->c) --cleared;
        it->c = &c;
        return;
    }
    const size_t at = static_cast<size_t>(it - slots.begin());
    slots.insert(it, {seq, &c});
    // Inserting at or before the cursor shifts the current component right; without this step it
    // would be called twice. With numbers 3, 7, 9 and the cursor at 1 (the 7), inserting 5 makes
    // 3, 5, 7, 9 and the cursor 2. Inserting 8 instead leaves the cursor alone, and 8 still runs
    // in this pass.
    if (cursor != SIZE_MAX && at <= cursor) ++cursor;
}

void Engine::Impl::RunList::Remove(uint64_t seq) {
    if (ComponentSlot* slot = FindSlot(slots, seq); slot && slot->c) {
        // Clearing in place keeps the indexes steady for a pass under way, which skips empty
        // slots.
        slot->c = nullptr;
        ++cleared;
    }
}

void Engine::Impl::RunList::Compact() {
    // SIZE_MAX means no pass is walking this list; erasing during one would shift slots under its
    // cursor.
    if (!cleared || cursor != SIZE_MAX) return;
    std::erase_if(slots, [](const ComponentSlot& s) { return !s.c; });
    cleared = 0;
}

void Engine::Impl::UpdateListed(Component& c) {
    // A component that has not started yet cannot be listed, but one that has just become enabled
    // and active is put back in line for Start.
    if (!c.started_ && c.registered_ && c.enabled_ && c.object_->activeInHierarchy()) QueueStart(c);
    const bool want = c.registered_ && c.started_ && c.enabled_ && c.object_->activeInHierarchy();
    if (want == c.listed_) return;
    c.listed_ = want;
    const unsigned calls = c.frameCalls_;
    // Only the lists whose call the class has are touched, so a component without an Update costs
    // nothing in the update pass.
    auto apply = [&](RunList& list, unsigned bit) {
        if (!(calls & bit)) return;
        if (want)
            list.Insert(c, c.seq_);
        else
            list.Remove(c.seq_);
    };
    apply(fixedUpdates, kFixedUpdateCall);
    apply(updates, kUpdateCall);
    apply(lateUpdates, kLateUpdateCall);
}

// Calls fn for every listed component that is running (not being destroyed), in creation order.
template <class F>
void Engine::Impl::RunPass(RunList& list, F&& fn) {
    const size_t outer = list.cursor;  // a pass of the same list cannot nest, but stay safe
    // The size and the slot are read afresh each time, since a callback may insert or clear
    // entries. A component disabled earlier in the pass is therefore not called.
    for (list.cursor = 0; list.cursor < list.slots.size(); ++list.cursor) {
        Component* c = list.slots[list.cursor].c;
        if (c && !c->IsDestroying()) fn(*c);
    }
    list.cursor = outer;
}

namespace {
template <class F>
void GuardSystem(const char* what, F&& fn) {
    RunLoggingExceptions(
        fn, [&] { return std::string("engine ") + what; }, nullptr);
}
}  // namespace

void Engine::Frame(float unscaledDelta) {
    auto& i = *impl_;
    auto& k = clock_;
    unscaledDelta = std::max(0.0f, unscaledDelta);
    k.frameCount++;
    k.unscaledDelta = unscaledDelta;
    k.unscaledTime += unscaledDelta;
    k.realTime += unscaledDelta;
    // The cap comes before the scale, so a 0.5 s hitch at time scale 2 advances scaled time by 1/3
    // * 2, about 0.67 s, while unscaled time still moves by 0.5.
    k.delta = std::min(unscaledDelta, Time::maximumDeltaTime()) * k.timeScale;
    k.time += k.delta;

    // First, so that a component starting in this frame is listed in time for the fixed steps and
    // updates below.
    i.RunStarts();
    for (auto& s : systems_) GuardSystem("input", [&] { s->BeginFrame(); });

    i.fixedSteps.BeginFrame(k.delta, k.timeScale);
    // Zero or more steps run in one frame. While inFixedStep is set, Time reports the fixed step
    // and fixed time. Components get FixedUpdate before the systems take the same step.
    while (i.fixedSteps.TakeStep(k.fixedDelta)) {
        k.inFixedStep = true;
        k.fixedTime += k.fixedDelta;
        i.RunPass(i.fixedUpdates, [&](Component& c) { i.Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (auto& s : systems_) GuardSystem("fixed step", [&] { s->FixedStep(k.fixedDelta); });
        k.inFixedStep = false;
    }
    i.fixedSteps.EndFrame(k.fixedDelta);

    i.RunPass(i.updates, [&](Component& c) { i.Guard(c, "Update", [&] { c.Update(); }); });
    i.RunTasks(false);
    i.RunInvokes();
    for (auto& s : systems_) GuardSystem("tweens", [&] { s->Tweens(); });
    i.RunPass(i.lateUpdates, [&](Component& c) { i.Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    // Before rendering, so objects destroyed during the updates are gone when the systems draw.
    i.ProcessDestroys();
    for (auto& s : systems_) GuardSystem("render", [&] { s->Render(); });
    i.RunTasks(true);
    for (auto& s : systems_) GuardSystem("end of frame", [&] { s->EndFrame(); });
    i.ProcessLoads();
    // Picks up destroys requested since the first sweep, by rendering, late tasks or scene loads.
    i.ProcessDestroys();
    i.ReapTasks();
    Compact();
}

void Engine::SendApplicationPause(bool paused) {
    // Collected as Refs first, because a callback may create or destroy components. Those
    // destroyed meanwhile read empty and are skipped; new ones are not in the list.
    std::vector<Ref<Component>> list;
    ForEachComponent([&](Component& c) { list.emplace_back(&c); });
    for (auto& ref : list)
        if (Component* c = ref.get(); c && c->awoken_)
            impl_->Guard(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
    std::vector<Ref<Component>> list;
    ForEachComponent([&](Component& c) { list.emplace_back(&c); });
    for (auto& ref : list)
        if (Component* c = ref.get(); c && c->awoken_)
            impl_->Guard(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
    std::vector<Ref<Component>> list;
    ForEachComponent([&](Component& c) { list.emplace_back(&c); });
    for (auto& ref : list)
        if (Component* c = ref.get(); c && c->awoken_)
            impl_->Guard(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Engine::Impl::Awake(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so an Awake that leads back here does not run twice.
    c.awoken_ = true;
    // RunStarts may have dropped the component because it was not awake yet, so it is queued
    // again; QueueStart ignores duplicates.
    if (c.registered_ && c.enabled_ && c.object_->activeInHierarchy()) QueueStart(c);
    Guard(c, "Awake", [&] { c.Awake(); });
}
void Engine::Impl::Enable(Component& c) {
    // enableDelivered_ pairs the two callbacks: no second OnEnable without an OnDisable between
    // them. As it is set before the call, a SetEnabled(false) inside OnEnable still brings its
    // OnDisable.
    if (c.enableDelivered_ || !c.enabled_ || !c.awoken_) return;
    c.enableDelivered_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}
void Engine::Impl::Disable(Component& c) {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::Impl::Activate(SceneObject& root) {
    // Refs are gathered before any callback runs, since Awake and OnEnable may change the tree.
    // Each object and component is checked again just before its turn.
    std::vector<Ref<SceneObject>> tree;
    root.VisitTree(false, [&](const SceneObject& o) {
        tree.emplace_back(const_cast<SceneObject*>(&o));
        return true;
    });
    for (auto& ref : tree) {
        SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c || !o->activeInHierarchy()) continue;
            // Each component gets both calls before the next one gets any: for A and B the order
            // is A.Awake, A.OnEnable, B.Awake, B.OnEnable. The state is tested again in between,
            // as Awake may disable the component or its object.
            Awake(*c);
            if (c->enabled_ && o->activeInHierarchy()) Enable(*c);
        }
    }
}

void Engine::Impl::Deactivate(SceneObject& root) {
    std::vector<Ref<SceneObject>> tree;
    root.VisitTree(true, [&](const SceneObject& o) {
        tree.emplace_back(const_cast<SceneObject*>(&o));
        return true;
    });
    for (auto& ref : tree) {
        SceneObject* o = ref.get();
        // The objects must already be inactive when this runs; one that a callback has switched on
        // again is left alone.
        if (!o || o->activeInHierarchy()) continue;
        for (auto& c : o->components_) {
            // Tasks end before OnDisable, and for disabled components too.
            KillTasksOf(*c);
            Disable(*c);
        }
    }
}

void Engine::Impl::QueueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    // Still ahead in the list being started, as it would have been had it stayed in it.
    if (startingAt != SIZE_MAX && c.seq_ < startingBefore && c.seq_ > startingSeq) {
        // Keeps the rest of the list sorted, counting empty Refs as lower. If 4 is starting and 9
        // and 12 follow, enabling 7 places it before 9 and it starts in this pass. Enabling 2
        // would be behind, so it waits for the next frame, as does a component created during the
        // pass.
        auto it = std::lower_bound(starting.begin() + static_cast<long>(startingAt) + 1, starting.end(), c.seq_,
                                   [](const Ref<Component>& r, uint64_t v) { return !r || r->seq_ < v; });
        starting.insert(it, Ref<Component>(&c));
        return;
    }
    // The sort in RunStarts is needed only when something was queued out of order.
    if (!pendingStart.empty() && pendingStart.back() && pendingStart.back()->seq_ > c.seq_) pendingStartUnsorted = true;
    pendingStart.emplace_back(&c);
}

void Engine::Impl::RunStarts() {
    // The queue is taken over whole, so entries queued from now on collect in a fresh one.
    starting = std::move(pendingStart);
    pendingStart.clear();
    if (pendingStartUnsorted)
        std::stable_sort(starting.begin(), starting.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            return (a ? a->seq_ : 0) < (b ? b->seq_ : 0);
        });
    pendingStartUnsorted = false;
    // Components created from here on have numbers at or above this, which is how QueueStart keeps
    // them out of the pass.
    startingBefore = engine.nextSeq_;
    startingSeq = 0;
    for (startingAt = 0; startingAt < starting.size(); ++startingAt) {
        Component* c = starting[startingAt].get();
        if (!c || c->started_ || !c->registered_) continue;
        startingSeq = c->seq_;
        // Cleared even when the component is not ready, or QueueStart would refuse to take it
        // again.
        c->startQueued_ = false;
        if (c->enabled_ && c->awoken_ && !c->IsDestroying() && c->gameObject().activeInHierarchy()) {
            // Set before UpdateListed, which lists only started components, and both come before
            // Start, so a Start that disables its component takes it out of the lists again.
            c->started_ = true;
            UpdateListed(*c);
            Guard(*c, "Start", [&] { c->Start(); });
        }
        // Not ready: it comes back through QueueStart when enabled, activated or awoken.
    }
    // Tells QueueStart that no start pass is under way.
    startingAt = SIZE_MAX;
    starting.clear();
    // Components added during these calls are in pendingStart; they start next frame.
}

// ---- destruction ---------------------------------------------------------------------------------

void Engine::Impl::ProcessDestroys() {
    double now = engine.clock_.time;
    // A delayed target moves to the queue once scaled time reaches its due time: asked for at 10
    // with delay 2, it goes in the first frame at 12 or later. Its Ref is then reset, so the erase
    // below drops it together with targets that died earlier.
    for (auto& d : delayedDestroys)
        if (d.target && d.due <= now) {
            destroyQueue.push_back(d.target);
            d.target.Reset();
        }
    std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.target; });
    // OnDestroy may ask for more destroys, so batches are taken until the queue stays empty;
    // moving the batch out keeps it steady while new requests arrive.
    while (!destroyQueue.empty()) {
        auto batch = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : batch) {
            Object* o = ref.get();
            // Already freed, for example as the child of an object earlier in the batch.
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o))
                DestroyObjectNow(*so);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

// Works in phases over the whole tree: mark, end tasks and disable, OnDestroy, unregister, free.
// No component is freed by these phases until each has had its callbacks, so an OnDestroy can
// still reach the rest of the tree.
void Engine::Impl::DestroyObjectNow(SceneObject& root) {
    std::vector<SceneObject*> tree;
    root.VisitTree(true, [&](const SceneObject& o) {
        tree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    for (SceneObject* o : tree) {
        // Delayed and immediate destroys arrive here without having passed through MarkDestroying.
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
    }
    // A callback may call DestroyImmediate on this same tree; this Ref then reads empty and the
    // raw pointers in tree must not be used.
    Ref<SceneObject> rootRef(&root);
    for (SceneObject* o : tree)
        for (auto& c : o->components_) {
            KillTasksOf(*c);
            CancelInvokesOf(*c, nullptr);
            Disable(*c);
        }
    for (SceneObject* o : tree)
        for (auto& c : o->components_)
            if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    if (!rootRef) return;  // a destroyed callback tore the tree down already
    for (SceneObject* o : tree) {
        for (auto& c : o->components_) {
            // Systems are told while the component is still whole and attached.
            for (auto& s : engine.systems_) s->ObjectDestroyed(*c);
            engine.Unregister(*c);
        }
        for (auto& s : engine.systems_) s->ObjectDestroyed(*o);
        engine.Unregister(*o);
    }
    // Detach the root, then free the tree (children first so no parent outlives its pointers' use).
    Transform& t = root.transform();
    // A transform with a parent is listed among its children; otherwise its object is among the
    // scene's roots.
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else if (root.scene_) {
        std::erase(root.scene_->roots_, &root);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* o = *it;
        o->transform_->children_.clear();
        // Take gives up the scene's ownership and reset frees the object.
        if (Scene* s = o->scene_) s->Take(*o).reset();
    }
}

void Engine::Impl::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object instead", &c.gameObject());
        // MarkDestroying may have set this already; clearing it lets the Transform carry on as
        // before.
        c.destroying_ = false;
        return;
    }
    c.destroying_ = true;
    Ref<Component> ref(&c);
    KillTasksOf(c);
    CancelInvokesOf(c, nullptr);
    Disable(c);
    if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    // Empty when OnDestroy itself led to the component being freed.
    if (!ref) return;
    for (auto& s : engine.systems_) s->ObjectDestroyed(c);
    engine.Unregister(c);
    auto& comps = c.object_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    // This frees the component, so c must not be used afterwards.
    if (it != comps.end()) comps.erase(it);
}

// Marks the whole tree at once, though it is freed later; RunPass, RunStarts and RunInvokes skip
// marked components from then on.
void Engine::Impl::MarkDestroying(Object& o) {
    o.destroying_ = true;
    if (auto* so = dynamic_cast<SceneObject*>(&o)) {
        so->VisitTree(true, [](const SceneObject& x) {
            const_cast<SceneObject&>(x).destroying_ = true;
            for (auto& c : x.components()) c->destroying_ = true;
            return true;
        });
    }
}

void Destroy(const Ref<Object>& object, float delay) {
    Object* o = object.get();
    if (!o) return;
    auto& i = CurrentImpl();
    // Nothing is marked yet, so the target runs normally until its time comes.
    if (delay > 0) {
        i.delayedDestroys.push_back({object, Engine::Get().clock().time + delay});
        return;
    }
    // A second request for the same target is dropped, so it is queued once.
    if (o->IsDestroying()) return;
    Engine::Impl::MarkDestroying(*o);
    i.destroyQueue.push_back(object);
}

// The target may also be in the destroy queue; its Ref there then reads empty and ProcessDestroys
// skips it.
void DestroyImmediate(const Ref<Object>& object) {
    Object* o = object.get();
    if (!o) return;
    auto& i = CurrentImpl();
    if (auto* so = dynamic_cast<SceneObject*>(o))
        i.DestroyObjectNow(*so);
    else if (auto* c = dynamic_cast<Component*>(o))
        i.DestroyComponentNow(*c);
}

// ---- time, app, random -----------------------------------------------------------------------------

namespace {
Engine::Clock& K() { return CurrentImpl().clock(); }
}  // namespace

// With a fixed step of 0.02 and a frame of 0.016, FixedUpdate reads 0.02 and Update 0.016. The
// unscaled delta switches in the same way, but unscaledTime does not.
float Time::deltaTime() { return K().inFixedStep ? K().fixedDelta : K().delta; }
float Time::unscaledDeltaTime() { return K().inFixedStep ? K().fixedDelta : K().unscaledDelta; }
float Time::time() { return static_cast<float>(K().inFixedStep ? K().fixedTime : K().time); }
// Keeps the precision that the float form loses: near 100000 seconds, neighbouring floats are
// about 0.008 apart.
double Time::timeAsDouble() { return K().inFixedStep ? K().fixedTime : K().time; }
float Time::unscaledTime() { return static_cast<float>(K().unscaledTime); }
double Time::unscaledTimeAsDouble() { return K().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(K().realTime); }
double Time::realtimeAsDouble() { return K().realTime; }
std::string Time::realtimeAsText() { return text::Float(realtimeSinceStartup()); }
float Time::timeScale() { return K().timeScale; }
// Negative scales become 0, which holds scaled time still while unscaled time runs on.
void Time::SetTimeScale(float s) { K().timeScale = std::max(0.0f, s); }
float Time::fixedDeltaTime() { return K().fixedDelta; }
// The floor keeps the step above zero.
void Time::SetFixedDeltaTime(float step) { K().fixedDelta = std::max(0.0001f, step); }
float Time::fixedTime() { return static_cast<float>(K().fixedTime); }
float Time::maximumDeltaTime() { return 1.0f / 3.0f; }
int Time::frameCount() { return K().frameCount; }
bool Time::inFixedTimeStep() { return K().inFixedStep; }

const std::string& App::identifier() { return Engine::Get().app().identifier; }
const std::string& App::productName() { return Engine::Get().app().productName; }
const std::string& App::companyName() { return Engine::Get().app().companyName; }
const std::string& App::version() { return Engine::Get().app().version; }
int App::versionCode() { return Engine::Get().app().versionCode; }
RuntimePlatform App::platform() { return isEditor() ? RuntimePlatform::Editor : RuntimePlatform::Android; }
// Either flag counts as editor, while isPlaying looks at editMode alone, so with only the editor
// flag set both return true.
bool App::isEditor() { return Engine::Get().app().editor || Engine::Get().app().editMode; }
bool App::isPlaying() { return !Engine::Get().app().editMode; }
const std::string& App::systemLanguage() { return I().language; }
const std::string& App::locationZone() { return I().zone; }
const std::string& App::deviceUniqueIdentifier() { return I().deviceId; }
const std::string& App::dataRoot() { return I().dataRoot; }
const std::string& App::persistentDataPath() { return I().persistentPath; }
const std::string& App::temporaryCachePath() { return I().cachePath; }
const std::string& App::streamingAssetsPath() { return I().streamingPath; }
const std::string& App::picturesPath() { return I().picturesPath; }
const std::string& App::assetsRoot() { return I().assetsRoot; }
int App::screenWidth() { return Engine::Get().app().screenWidth; }
int App::screenHeight() { return Engine::Get().app().screenHeight; }
void App::SetScreenSize(int w, int h) {
    Engine::Get().app().screenWidth = w;
    Engine::Get().app().screenHeight = h;
}
ScreenOrientation App::orientation() { return I().orientation; }
void App::SetOrientation(ScreenOrientation o) { I().orientation = o; }
int App::sleepTimeout() { return I().sleepTimeout; }
void App::SetSleepTimeout(int v) { I().sleepTimeout = v; }
// Only raises a flag that quitRequested reads; the frame under way still runs to its end.
void App::Quit() { I().quit = true; }
bool App::quitRequested() { return I().quit; }

void Random::InitState(uint32_t seed) { I().rng.seed(seed); }
float Random::value() { return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(I().rng); }
float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}
int Random::Range(int min, int maxExclusive) {
    // An empty or reversed range gives min and draws nothing from the generator. Otherwise
    // Range(0, 3) gives 0, 1 or 2.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(I().rng);
}
Vector3 Random::insideUnitSphere() {
    // Draws points in the enclosing cube until one falls inside, which spreads them evenly through
    // the volume. The sphere fills about 52% of the cube, so about two tries are needed on
    // average, and the number of values drawn from the generator varies.
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1) return v;
    }
}
Vector2 Random::insideUnitCircle() {
    // Same method in the square, where about 79% of the points are kept.
    for (;;) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1) return v;
    }
}

}  // namespace engine
