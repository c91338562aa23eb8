#pragma once
// Component lookups by registered type: a pointer walk up the type's bases instead of a
// dynamic_cast, for the lookups the canvas pass makes for every rectangle in every frame.
#include "engine/core/SceneObject.h"

namespace engine::fast {

template <class T>
T* As(Component* c) {
    return c && c->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
}

// The first live component of that type on the object.
template <class T>
T* Get(const SceneObject& o) {
    for (auto& c : o.components())
        if (T* t = As<T>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

// The first enabled one.
template <class T>
T* GetEnabled(const SceneObject& o) {
    for (auto& c : o.components())
        if (T* t = As<T>(c.get()); t && !c->IsDestroying() && c->enabled()) return t;
    return nullptr;
}

}  // namespace engine::fast
