#pragma once
// Component lookups by registered type: a pointer walk up the type's bases instead of a
// dynamic_cast, for the lookups the canvas pass makes for every rectangle in every frame.
#include <type_traits>

#include "engine/core/SceneObject.h"

namespace engine::fast {

// TypeInfo::IsA written out here, so the walk is inlined into the canvas pass's loops.
inline bool IsA(const TypeInfo& type, const TypeInfo& base) {
    for (const TypeInfo* t = &type; t; t = t->base)
        if (t == &base) return true;
    return false;
}

template <class T>
T* As(Component* c) {
    return c && IsA(c->GetType(), T::StaticType()) ? static_cast<T*>(c) : nullptr;
}

// Whether c is the object's own Transform, which is never a T unless T is Transform or one of
// its bases: a pointer compare in place of a type walk for the one component every object has.
template <class T>
bool IsOwnTransformAndNotA(const Component* c, const SceneObject& o) {
    if constexpr (std::is_base_of_v<T, Transform>)
        return false;
    else
        return c == &o.transform();
}

// The first live component of that type on the object (the type looked up once, not per component).
template <class T>
T* Get(const SceneObject& o) {
    const TypeInfo& type = T::StaticType();
    for (auto& c : o.components())
        if (c && !IsOwnTransformAndNotA<T>(c.get(), o) && IsA(c->GetType(), type) && !c->IsDestroying())
            return static_cast<T*>(c.get());
    return nullptr;
}

// The first enabled one.
template <class T>
T* GetEnabled(const SceneObject& o) {
    const TypeInfo& type = T::StaticType();
    for (auto& c : o.components())
        if (c && !IsOwnTransformAndNotA<T>(c.get(), o) && IsA(c->GetType(), type) && !c->IsDestroying() &&
            c->enabled())
            return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine::fast
