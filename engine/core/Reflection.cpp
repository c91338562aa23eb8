/*
 * Holds the registry of types and answers lookups by name, walking from a type up through its
 * bases. Registry::Add gives each name one TypeInfo and a dense index, which the cache behind
 * KindsOf is addressed by. CallMethod builds on these lookups to run a method by name, while
 * ReadFields and WriteFields move an object's members from and to JSON through each field's own
 * functions. Nothing here takes a lock, so registration must not overlap with use on another
 * thread.
 */
#include "engine/core/Reflection.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
// The transparent less<> lets Find search with a string_view without building a string.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}
std::vector<TypeInfo*>& InOrder() {
    static std::vector<TypeInfo*> order;
    return order;
}
// Per type index: the indices of the types that are one, and the registry size they were made for.
struct Kinds {
    size_t madeFor = 0;
    std::vector<uint32_t> indices;
};
std::vector<Kinds>& KindsCache() {
    static std::vector<Kinds> cache;
    return cache;
}
}  // namespace

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Comparing addresses is enough, since a registered name has a single TypeInfo.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    // The nearest type wins, so a method registered on a derived type hides one of the same name
    // on its base.
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(method);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const CommandInfo* TypeInfo::FindCommand(std::string_view command) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->commands.find(command);
        if (it != t->commands.end()) return &it->second;
    }
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    // Base fields come first, so a derived type's own fields follow those it inherits.
    if (base) base->ForEachField(fn);
    for (auto& f : fields) fn(f);
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

// Sorted by name, as the map is, and not in order of registration as ByIndex counts.
std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Types()) out.push_back(t.get());
    return out;
}

// Adding a known name returns the existing entry, so its address and index stay as they were.
TypeInfo& Registry::Add(std::string name) {
    auto& slot = Types()[name];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = std::move(name);
        slot->index = static_cast<uint32_t>(InOrder().size());
        InOrder().push_back(slot.get());
    }
    return *slot;
}

size_t Registry::Count() { return InOrder().size(); }
const TypeInfo& Registry::ByIndex(uint32_t index) { return *InOrder().at(index); }

// Finish with the returned list before registering more types: a later call may then rebuild or
// move it.
const std::vector<uint32_t>& Registry::KindsOf(const TypeInfo& type) {
    auto& cache = KindsCache();
    const auto& order = InOrder();
    if (cache.size() < order.size()) cache.resize(order.size());
    Kinds& k = cache[type.index];
    // A new type makes each cached list stale: one made for 40 types is rebuilt once the registry
    // holds 41. The initial 0 forces the first build.
    if (k.madeFor != order.size()) {
        // Types register at start-up, so this runs about once per type asked for.
        k.indices.clear();
        // The type itself comes first, then its descendants in order of registration.
        k.indices.push_back(type.index);
        for (const TypeInfo* t : order)
            if (t != &type && t->IsA(type)) k.indices.push_back(t->index);
        k.madeFor = order.size();
    }
    return k.indices;
}

bool CallMethod(Object& target, std::string_view method, const Value& arg, bool logMissing) {
    const MethodInfo* m = target.GetType().FindMethod(method);
    if (!m) {
        if (logMissing)
            Log::Error(std::string("Method ") + target.GetType().name + "." + std::string(method) + " not found",
                       &target);
        return false;
    }
    if (m->arity == 1 && !HasValue(arg)) {
        Log::Error(std::string("Method ") + target.GetType().name + "." + m->name + " needs an argument", &target);
        return false;
    }
    try {
        m->call(target, arg);
    } catch (const std::invalid_argument& e) {
        // Only invalid_argument is handled here. Other exceptions, NullReferenceError among them,
        // reach the caller; Event::Invoke logs them.
        Log::Error(std::string("Method ") + target.GetType().name + "." + m->name + ": " + e.what(), &target);
        return false;
    }
    return true;
}

void ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& in, ReadContext& ctx) {
    if (!in.is_object()) return;
    for (auto& f : fields) {
        auto it = in.find(f.name);
        // A missing key leaves the member's current value, so defaults survive.
        if (it == in.end()) continue;
        // Caught per field, so one bad value does not stop the fields after it.
        try {
            f.read(owner, *it, ctx);
        } catch (const std::exception& e) {
            Log::Error("Field \"" + f.name + "\" of " + ctx.where + " could not be read: " + e.what());
        }
    }
}

void WriteFields(const std::vector<FieldInfo>& fields, const void* owner, Json& out, WriteContext& ctx) {
    for (auto& f : fields) {
        Json j;
        f.write(owner, j, ctx);
        out[f.name] = std::move(j);
    }
}

}  // namespace engine
