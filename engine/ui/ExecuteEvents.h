#pragma once
// Delivery of pointer events to handler components.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ExecuteEvents {

// The enabled handler components of one object.
template <class H>
std::vector<Ref<Component>> Handlers(SceneObject& o) {
    std::vector<Ref<Component>> out;
    if (!o.activeInHierarchy()) return out;
    for (auto& c : o.components())
        if (c && !c->IsDestroying() && c->enabled() && dynamic_cast<H*>(c.get())) out.emplace_back(c.get());
    return out;
}

// Calls fn on every handler of the object; true when there was one. A failing handler is logged.
template <class H>
bool Execute(SceneObject* o, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (!o) return false;
    auto handlers = Handlers<H>(*o);
    for (auto& h : handlers) {
        if (!h) continue;
        try {
            (dynamic_cast<H*>(h.get())->*fn)(e);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Pointer event handler failed: ") + ex.what(), h.get());
        }
    }
    return !handlers.empty();
}

// The first object from start upwards with a handler of that kind.
template <class H>
SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o;) {
        if (!Handlers<H>(*o).empty()) return o;
        Transform* p = o->transform().parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

template <class H>
SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    SceneObject* target = GetEventHandler<H>(start);
    if (target) Execute<H>(target, e, fn);
    return target;
}

}  // namespace engine::ExecuteEvents
