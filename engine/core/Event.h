/*
 * Keeps two lists of listeners, one serialized with the scene and one held only in memory, and
 * fires them in that order. Invoke packs its argument into a Value for the persistent calls, which
 * go by method name through InvokePersistent, and hands the typed argument straight to the
 * run-time callbacks. Serde saves and restores the persistent list alone.
 */
#pragma once
// Events bound in scenes: persistent listeners (a target object and a method name, with an
// optional fixed argument) followed by run-time listeners added from code.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

struct PersistentListener {
    Ref<Object> target;
    std::string method;
    Value argument;  // when set, passed instead of the event's own argument
};

// Calls a persistent listener: a component's registered method, or "SetActive" on an object.
void InvokePersistent(const PersistentListener& listener, const Value& eventArgument);

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "events carry at most one argument");

public:
    using Callback = std::function<void(Args...)>;

    std::vector<PersistentListener> persistent;

    // Ids count up from 1 and are not reused after a removal, so removing with an old id does
    // nothing.
    int AddListener(Callback call) {
        int id = nextId_++;
        runtime_.push_back({id, std::move(call)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
    }
    // Persistent listeners stay, so ListenerCount may still be above zero afterwards.
    void RemoveAllListeners() { runtime_.clear(); }
    size_t ListenerCount() const { return persistent.size() + runtime_.size(); }

    // A failing listener is logged and the others still run.
    void Invoke(Args... args) const {
        Value arg;
        if constexpr (sizeof...(Args) == 1) arg = ValueFromArg(args...);
        // Walks a copy, since a listener may change the list while it runs; one removed during the
        // round is still called in it.
        auto persistentCopy = persistent;
        for (auto& p : persistentCopy) {
            try {
                InvokePersistent(p, arg);
            } catch (const std::exception& e) {
                Log::Error("Event listener " + p.method + " failed: " + e.what());
            }
        }
        // Copied only after the persistent calls: a run-time listener added by one of those still
        // runs now, while one added by a run-time callback waits for the next Invoke.
        auto runtimeCopy = runtime_;
        for (auto& r : runtimeCopy) {
            try {
                r.call(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("Event listener failed: ") + e.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Callback call;
    };
    std::vector<Entry> runtime_;
    int nextId_ = 1;
};

// Listeners are written as [{"target": <reference>, "method": "Name", "argument": value}].
template <class... Args>
struct Serde<Event<Args...>> {
    static void Write(const Event<Args...>& e, Json& out, WriteContext& ctx) {
        out = Json::array();
        for (auto& p : e.persistent) {
            Json j = {{"target", ctx.reference(p.target.get())}, {"method", p.method}};
            std::visit(
                [&](auto&& v) {
                    using V = std::decay_t<decltype(v)>;
                    // References go through the context to be written; an unset argument leaves
                    // the key out, which Read turns back into an unset Value.
                    if constexpr (std::is_same_v<V, Ref<Object>>)
                        j["argument"] = ctx.reference(v.get());
                    else if constexpr (!std::is_same_v<V, std::monostate>)
                        j["argument"] = v;
                },
                p.argument);
            out.push_back(std::move(j));
        }
    }
    static void Read(const Json& in, Event<Args...>& e, ReadContext& ctx) {
        if (!in.is_array()) return;
        // An array, even an empty one, replaces the persistent list; other input leaves it as it
        // was.
        e.persistent.clear();
        for (const Json& j : in) {
            PersistentListener p;
            if (j.contains("target")) p.target = Ref<Object>(ctx.resolve(j["target"]));
            p.method = j.value("method", "");
            if (j.contains("argument")) {
                const Json& a = j["argument"];
                // Integers are tested before general numbers because is_number accepts both: 3
                // becomes an int, 3.5 a float. A null or an array leaves the argument unset.
                if (a.is_boolean())
                    p.argument = a.get<bool>();
                else if (a.is_number_integer())
                    p.argument = a.get<int>();
                else if (a.is_number())
                    p.argument = a.get<float>();
                else if (a.is_string())
                    p.argument = a.get<std::string>();
                else if (a.is_object())
                    p.argument = Ref<Object>(ctx.resolve(a));
            }
            e.persistent.push_back(std::move(p));
        }
    }
};

}  // namespace engine
