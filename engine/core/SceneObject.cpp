/*
 * Builds scene objects, attaches components, passes activity down the tree, and finds objects or
 * calls their methods by name. An object owns its components, the Transform first, and the
 * Transforms' parent and child links form the tree that the walks follow. Activity is cached per
 * object and refreshed from the changed object downwards before lifecycle calls go out. Those
 * calls are made only for objects in running scenes.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Assets.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER(SceneObject) {}  // name, tag, layer and active are the asset files' own object entry

SceneObject::SceneObject() {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->object_ = this;
    components_.push_back(std::move(t));
}

// Popping from the back frees the Transform last, as the constructor put it first, so other
// components can still reach it while they are destroyed.
SceneObject::~SceneObject() {
    // Components go before the object so that their handles clear first.
    while (!components_.empty()) components_.pop_back();
}

Ref<SceneObject> SceneObject::Create(std::string name) {
    Engine& e = Engine::Get();
    Scene* scene = Scenes::ActiveScene();
    // With no scene active, the object joins the persistent set and so outlives scene changes.
    if (!scene) scene = CurrentImpl().persistent.get();
    SceneObject& o = scene->NewObject(std::move(name));
    e.RegisterObject(o);
    e.RegisterComponent(o.transform());
    CurrentImpl().Activate(o);
    return Ref<SceneObject>(&o);
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent_;
    // An object is active only if its own flag is set and its parent is active in turn. A child
    // with activeSelf_ true under a switched-off parent gets false here. Reading only the parent's
    // cached value works because parents are refreshed before their children.
    const bool now = activeSelf_ && (!parent || parent->object_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // so are all below
    activeInHierarchy_ = now;
    for (auto& c : components_)
        if (c->registered_) {
            auto& i = CurrentImpl();
            i.UpdateListed(*c);
            // Tasks end with their object's activity, whichever way it went.
            if (!now) i.KillTasksOf(*c);
        }
    for (Transform* child : transform_->children_) child->object_->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy();
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    // Under an inactive parent only activeSelf_ changes: was and now are both false, so no
    // lifecycle call is made. Objects in edit scenes get their flags updated but no calls either.
    if (was == now || !scene_ || !scene_->running()) return;
    auto& i = CurrentImpl();
    if (now)
        i.Activate(*this);
    else
        i.Deactivate(*this);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    if (scene_ && scene_->running()) {
        Engine& e = Engine::Get();
        e.RegisterComponent(*c);
        if (activeInHierarchy()) {
            // Awake may destroy the component or switch the object off, so both are checked again
            // before Enable.
            Ref<Component> ref(c);
            CurrentImpl().Awake(*c);
            if (ref && activeInHierarchy()) CurrentImpl().Enable(*c);
        }
    }
    return c;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create || &type == &Transform::StaticType()) return nullptr;
    auto obj = type.create();
    auto* c = dynamic_cast<Component*>(obj.get());
    if (!c) return nullptr;
    // Ownership is released only once the cast has succeeded; a created object that is no
    // Component is still freed by obj on the early return.
    obj.release();
    return Attach(std::unique_ptr<Component>(c));
}

Component* SceneObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* wanted = Registry::Find(typeName);
    if (!wanted) return nullptr;
    // Derived types match too, and the first match in attach order wins.
    for (auto& c : components_)
        if (c->GetType().IsA(*wanted) && !c->IsDestroying()) return c.get();
    return nullptr;
}

// Returns -1 for an unknown type name and 0 when the type exists but the object has none.
int SceneObject::RemoveComponentsImmediate(std::string_view typeName) {
    if (!Registry::Find(typeName)) return -1;
    int removed = 0;
    // Caps the loop in case components are added while others are removed. With 3 matches among 5
    // components, three tries remove one each, the fourth finds none, and the result is 3.
    const size_t bound = components_.size();
    for (size_t tries = 0; tries < bound; ++tries) {
        Component* c = GetComponentByTypeName(typeName);
        if (!c) break;
        const size_t before = components_.size();
        DestroyImmediate(Ref<Object>(c));
        if (components_.size() == before) {
            Log::Error("A " + std::string(typeName) + " of " + name + " could not be removed", this);
            break;
        }
        ++removed;
    }
    return removed;
}

void SceneObject::CombineForStaticBatching() {
    VisitTree(true, [](const SceneObject& o) {
        const_cast<SceneObject&>(o).staticBatched_ = true;
        return true;
    });
}

void SceneObject::SendMessage(std::string_view method, const Value& arg, bool requireReceiver) {
    bool received = false;
    std::vector<Ref<Component>> comps;
    // Handles are gathered first because a called method may add or destroy components. Destroyed
    // ones read as null and are skipped; ones added meanwhile do not get this message.
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || !c->GetType().FindMethod(method)) continue;
        received = true;
        CurrentImpl().Guard(*c, "SendMessage", [&] { CallMethod(*c, method, arg); });
    }
    if (!received && requireReceiver) Log::Error("SendMessage " + std::string(method) + " has no receiver!", this);
}

void SceneObject::BroadcastMessage(std::string_view method, const Value& arg) {
    // The tree is fixed before the first message goes out. An object destroyed by an earlier
    // receiver is skipped, but one merely switched off still gets the message.
    std::vector<Ref<SceneObject>> tree;
    VisitTree(false, [&](const SceneObject& o) {
        tree.emplace_back(const_cast<SceneObject*>(&o));
        return true;
    });
    for (auto& o : tree)
        if (o) o->SendMessage(method, arg);
}

void SceneObject::VisitTree(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    // Ancestors are checked once, here. Below this point activeSelf_ is enough, since the walk
    // never enters an inactive branch.
    if (!includeInactive && !activeInHierarchy()) return;
    VisitTreeImpl(includeInactive, visit);
}

bool SceneObject::VisitTreeImpl(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    // Returning true skips this branch and lets siblings go on; false from the visitor stops the
    // whole walk.
    if (!includeInactive && !activeSelf_) return true;
    if (!visit(*this)) return false;
    // A copy, so the visitor may change the child list during the walk.
    auto children = transform_->children_;
    for (Transform* c : children)
        if (!c->object_->VisitTreeImpl(includeInactive, visit)) return false;
    return true;
}

namespace {
bool Findable(const SceneObject& o) { return !o.IsDestroying() && o.activeInHierarchy(); }
}  // namespace

Ref<SceneObject> SceneObject::Find(std::string_view nameOrPath) {
    Ref<SceneObject> found;
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        Engine::Get().ForEachObject([&](SceneObject& o) {
            if (!found && o.name == nameOrPath && Findable(o)) found = Ref<SceneObject>(&o);
        });
        return found;
    }
    // A path: the first segment names a root object (a leading '/' allows roots only as well).
    std::string_view path = nameOrPath;
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "/A/B" gives rootName "A" and rest "B"; "/A" leaves rest empty, which means the root itself.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    Engine::Get().ForEachObject([&](SceneObject& o) {
        if (found || o.transform().parent() || o.name != rootName || !Findable(o)) return;
        // If the first root of that name lacks the rest of the path, later roots with the same
        // name are still tried.
        Transform* t = rest.empty() ? &o.transform() : o.transform().Find(rest);
        if (t && Findable(t->gameObject())) found = Ref<SceneObject>(&t->gameObject());
    });
    return found;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    Ref<SceneObject> found;
    Engine::Get().ForEachObject([&](SceneObject& o) {
        if (!found && o.tag == tag && Findable(o)) found = Ref<SceneObject>(&o);
    });
    return found;
}

std::vector<Ref<SceneObject>> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<SceneObject>> out;
    Engine::Get().ForEachObject([&](SceneObject& o) {
        if (o.tag == tag && Findable(o)) out.emplace_back(&o);
    });
    return out;
}

// Tries the target itself, then its object, then that object's components in order. A stored
// reference to an object thus fills a field that wants one of its components, and a reference to a
// component can fill a field that wants the object.
Object* ResolveRefTarget(Object* target, bool (*isWanted)(Object*)) {
    if (!target) return nullptr;
    if (isWanted(target)) return target;
    SceneObject* owner = dynamic_cast<SceneObject*>(target);
    if (!owner)
        if (auto* c = dynamic_cast<Component*>(target)) owner = &c->gameObject();
    if (!owner) return nullptr;
    if (isWanted(owner)) return owner;
    for (auto& c : owner->components())
        if (isWanted(c.get())) return c.get();
    return nullptr;
}

}  // namespace engine
