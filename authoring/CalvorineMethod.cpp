/*
 * Looks up components by type name in an object's subtree, and compares, tests and names objects
 * for the authoring components. Both lookups resolve the name to a registered type once, then walk
 * the tree parent first with the same test on each object. For the same arguments, the single
 * result is therefore the first entry of the list. Nothing here keeps state between calls.
 */
#include "authoring/CalvorineMethod.h"

#include "engine/core/Text.h"

namespace {
// The first component of the type on the object itself, by the registry's rule (derived types
// count).
engine::Component* OwnComponent(const engine::SceneObject& o, const engine::TypeInfo* type) {
    // A component being destroyed is passed over, and a later one of the type on the same object
    // can still be chosen.
    for (auto& c : o.components())
        if (c->GetType().IsA(*type) && !c->IsDestroying()) return c.get();
    return nullptr;
}

// A match does not end the descent: the children are searched as well. An inactive object ends it
// for its whole branch unless inactive ones are included.
void Collect(const engine::SceneObject& o, const engine::TypeInfo* type, bool includeInactive,
             std::vector<engine::Ref<engine::Component>>& out) {
    if (!(o.activeInHierarchy() || includeInactive)) return;
    if (engine::Component* c = OwnComponent(o, type)) out.emplace_back(c);
    for (engine::Transform* child : o.transform().children()) Collect(child->gameObject(), type, includeInactive, out);
}

// The registered type of a name; none, with a line, for a name no type has (a misspelt name would
// otherwise give an empty selection and no hint why).
const engine::TypeInfo* TypeNamed(const std::string& typeName) {
    const engine::TypeInfo* type = engine::Registry::Find(typeName);
    if (!type) engine::Log::Warning("CalvorineMethod: no component type is named \"" + typeName + "\"");
    return type;
}

// Stops at the first match. A child's branch is searched only when the branches before it gave
// nothing.
engine::Component* First(const engine::SceneObject& o, const engine::TypeInfo* type, bool includeInactive) {
    if (!(o.activeInHierarchy() || includeInactive)) return nullptr;
    if (engine::Component* c = OwnComponent(o, type)) return c;
    for (engine::Transform* child : o.transform().children())
        if (engine::Component* c = First(child->gameObject(), type, includeInactive)) return c;
    return nullptr;
}
}  // namespace

int CalvorineMethod::CompareNames(std::string_view a, std::string_view b) { return engine::text::CompareNames(a, b); }

std::string CalvorineMethod::NameOf(const engine::Object* o) {
    if (!o) return {};
    if (auto* c = dynamic_cast<const engine::Component*>(o)) return c->gameObject().name;
    return o->name;
}

std::vector<engine::Ref<engine::Component>> CalvorineMethod::GetComponentsInChildren(const engine::SceneObject* root,
                                                                                     const std::string& typeName,
                                                                                     bool includeInactive) {
    std::vector<engine::Ref<engine::Component>> out;
    if (typeName.empty()) {
        engine::Log::Error(typeName + "is NUll");
        return out;
    }
    // The name is resolved only when there is a root, so a null root gives an empty list without
    // the warning.
    if (root)
        if (const engine::TypeInfo* type = TypeNamed(typeName)) Collect(*root, type, includeInactive, out);
    return out;
}

engine::Ref<engine::Component> CalvorineMethod::GetComponentInChildren(const engine::SceneObject* root,
                                                                       const std::string& targetTypeName,
                                                                       bool includeInactive) {
    // Tested before the name, so a null or inactive root returns without a log line.
    if (!root || !(root->activeInHierarchy() || includeInactive)) return {};
    if (targetTypeName.empty()) {
        engine::Log::Error(targetTypeName + "is NUll");
        return {};
    }
    const engine::TypeInfo* type = TypeNamed(targetTypeName);
    return type ? engine::Ref<engine::Component>(First(*root, type, includeInactive)) : engine::Ref<engine::Component>();
}

bool CalvorineMethod::IsInLayerMask(const engine::SceneObject& object, int32_t layerMask) {
    // Has to precede the shift, which is undefined for a negative count or one above 31.
    if (object.layer < 0 || object.layer > 31) return false;
    // Unsigned arithmetic keeps bit 31 an ordinary bit. Layer 3 tests the value 8, and a mask of
    // -1 holds all 32 layers.
    return (static_cast<uint32_t>(layerMask) & (1u << object.layer)) != 0;
}

std::string CalvorineMethod::GetPath(const engine::Transform* current, bool containRoot) {
    if (!current) return {};
    const engine::Transform* parent = current->parent();
    // For C below B below A, without the root: C has a grandparent, so the call recurses to B; B's
    // parent is the top, so it stops there and gives "B/C". With the root it gives "A/B/C".
    if (parent && (containRoot || parent->parent()))
        return GetPath(parent, containRoot) + "/" + current->gameObject().name;
    return current->gameObject().name;
}
