/*
 * Turns a stored listener, a target reference plus a method name, into a real call when an event
 * fires. The target's dynamic type picks the route: a scene object handles SetActive itself and
 * passes other names to a component, while the rest goes by name through CallMethod.
 */
#include "engine/core/Event.h"

#include "engine/core/SceneObject.h"

namespace engine {

void InvokePersistent(const PersistentListener& listener, const Value& eventArgument) {
    Object* target = listener.target.get();
    if (!target) {
        if (!listener.method.empty()) Log::Warning("Event listener " + listener.method + " has no target");
        return;
    }
    const Value& arg = HasValue(listener.argument) ? listener.argument : eventArgument;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (listener.method == "SetActive") {
            o->SetActive(ValueAs<bool>(arg));
            return;
        }
        // Objects themselves have no methods: the call goes to the first component that has it.
        for (auto& c : o->components())
            if (c->GetType().FindMethod(listener.method)) {
                CallMethod(*c, listener.method, arg);
                return;
            }
        Log::Error("Event listener " + listener.method + " not found on \"" + o->name + "\"");
        return;
    }
    // Answered before the registry is asked, so a component needs no registered method of this
    // name.
    if (auto* c = dynamic_cast<Component*>(target); c && listener.method == "SetEnabled") {
        c->SetEnabled(ValueAs<bool>(arg));
        return;
    }
    CallMethod(*target, listener.method, arg);
}

}  // namespace engine
