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

// Whether a component of that type is a T. Nothing derives from a final class, so its type is
// compared exactly.
template <class T>
bool Is(const TypeInfo& type) {
    if constexpr (std::is_final_v<T>)
        return &type == &T::StaticType();
    else
        return IsA(type, T::StaticType());
}

template <class T>
T* As(Component* c) {
    return c && Is<T>(c->GetType()) ? static_cast<T*>(c) : nullptr;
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

// The first live component of that type on the object.
template <class T>
T* Get(const SceneObject& o) {
    for (auto& c : o.components())
        if (c && !IsOwnTransformAndNotA<T>(c.get(), o) && Is<T>(c->GetType()) && !c->IsDestroying())
            return static_cast<T*>(c.get());
    return nullptr;
}

// The first enabled one.
template <class T>
T* GetEnabled(const SceneObject& o) {
    for (auto& c : o.components())
        if (c && !IsOwnTransformAndNotA<T>(c.get(), o) && Is<T>(c->GetType()) && !c->IsDestroying() &&
            c->enabled())
            return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine::fast
