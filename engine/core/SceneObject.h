#pragma once
// An object in a scene: name, tag, layer, active flag, a Transform and its components.
//
// Thread: the main thread only.
// Ownership: its scene owns the object and the object owns its components (AddComponent makes
// them). Never delete either: Destroy it (deferred to the end of the frame); keep Refs, not pointers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
    ENGINE_COMPONENT(SceneObject, void)

public:
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    SceneObject();
    ~SceneObject() override;

    // A new active object at the root of the active scene.
    static Ref<SceneObject> Create(std::string name = "GameObject");

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and SetParent, so asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Set on a subtree combined for static batching: a renderer may merge its meshes into static
    // draw batches; ours draws them one by one as before.
    bool staticBatched() const { return staticBatched_; }
    void CombineForStaticBatching();

    template <class T>
    Ref<T> AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return Ref<T>(static_cast<T*>(Attach(std::make_unique<T>())));
    }
    // By registered type; nullptr when the type cannot be created.
    Component* AddComponent(const TypeInfo& type);

    // The Get functions skip components that Destroy was asked for: they still work until the
    // end of the frame, but no one should find them any more.
    template <class T>
    Ref<T> GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return Ref<T>(t);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.emplace_back(t);
        return out;
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        VisitTree(includeInactive, [&](const SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        VisitTree(includeInactive, [&](const SceneObject& o) {
            for (auto& r : o.GetComponents<T>()) out.push_back(r);
            return true;
        });
        return out;
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Transform* t = &transform(); t; t = t->parent())
            if (auto r = t->gameObject().GetComponent<T>()) return r;
        return {};
    }
    // By registered type name: a component of that type or of a type derived from it (the rule
    // of every lookup by name). None when no type has that name.
    Component* GetComponentByTypeName(std::string_view typeName) const;
    // Edit mode and tools: destroys at once every component of this object that the lookup by
    // name finds, one after another, at most as many times as the object has components; stops
    // with a log line if one is not removed (a Transform). The count removed; -1 for an unknown
    // type name.
    int RemoveComponentsImmediate(std::string_view typeName);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every component of this object that has it.
    void SendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false);
    // The same on this object and every active descendant.
    void BroadcastMessage(std::string_view method, const Value& arg = {});

    // Active objects of all loaded scenes, in a stable order. A name with '/' is a path from a root.
    static Ref<SceneObject> Find(std::string_view nameOrPath);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<SceneObject>> FindGameObjectsWithTag(std::string_view tag);

    // Depth-first over this object and its descendants (inactive subtrees skipped unless asked);
    // the visitor returns false to stop.
    void VisitTree(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    Component* Attach(std::unique_ptr<Component> component);
    bool VisitTreeImpl(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;
    // After its own active flag or its parent changed: the kept activeInHierarchy of it and its
    // descendants, and the engine's per-frame lists of their components.
    void RefreshActiveInHierarchy();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool staticBatched_ = false;
    Scene* scene_ = nullptr;
};

template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return gameObject().GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject().GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return gameObject().GetComponentInParent<T>();
}

}  // namespace engine
