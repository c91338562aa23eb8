#pragma once
// One registration per component type: its type name, serialized fields and named methods.
// The same registration serves asset files, Instantiate, calls and messages by name, type
// lookup by name and the authoring tool.
//
//   class Car : public engine::Component {
//       ENGINE_COMPONENT(Car, engine::Component)
//   public:
//       float maxMotorTorque = 10;
//       void ShowLose();
//   };
//   ENGINE_REGISTER(Car) {            // in Car.cpp
//       t.Field("maxMotorTorque", &Car::maxMotorTorque);
//       t.Method("ShowLose", &Car::ShowLose);
//       t.Command("Tune", {"torque"}, &Car::Tune);  // void Tune(engine::CommandContext&); Authoring.h
//   }
//
// Plain records nested in fields use ENGINE_RECORD / ENGINE_REGISTER_RECORD the same way.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class Collider;        // physics: the stay handlers' argument types
struct Collision;
class CommandContext;  // Authoring.h
using Json = nlohmann::ordered_json;

// How references are written and read; set up by the asset reader and writer.
struct WriteContext {
    std::function<Json(const Object*)> reference;
};
struct ReadContext {
    std::function<Object*(const Json&)> resolve;
    std::string where;  // for log lines: file or object being read
    // Set by a text reader given a value that is not text (and so skipped); an enumeration
    // given by its number is read, not skipped. Tools that set one field check it.
    bool skippedText = false;
};

// Picks the object a stored reference means for a field of a given type: the object itself when
// it is one, else the first matching component of the object (or of a component's object).
// Defined with SceneObject.
Object* ResolveRefTarget(Object* target, bool (*isWanted)(Object*));

// Serialization of one field type. Specialised below, in Serde.h (math types) and by modules.
template <class T, class Enable = void>
struct Serde;

// ---- enumerations by name -------------------------------------------------------------------
template <class E>
struct EnumTraits {
    static constexpr bool known = false;
};

template <class E>
const std::vector<std::pair<std::string, E>>& EnumEntries() {
    static_assert(EnumTraits<E>::known, "register the enumeration with ENGINE_ENUM");
    return EnumTraits<E>::entries();
}
// The names in the order ENGINE_ENUM lists them, which is the order of declaration.
template <class E>
std::vector<std::string> EnumNames() {
    std::vector<std::string> names;
    for (auto& entry : EnumEntries<E>()) names.push_back(entry.first);
    return names;
}
template <class E>
std::string EnumName(E value) {
    if constexpr (EnumTraits<E>::known) {
        for (auto& [n, v] : EnumTraits<E>::entries())
            if (v == value) return n;
    }
    return std::to_string(static_cast<long long>(value));
}
template <class E>
bool EnumParse(std::string_view name, E& out) {
    if constexpr (EnumTraits<E>::known) {
        for (auto& [n, v] : EnumTraits<E>::entries())
            if (n == name) {
                out = v;
                return true;
            }
    }
    return false;
}

// ---- fields and methods ----------------------------------------------------------------------
// Marks a registered field that asset files load and the authoring tool shows but never sets
// (state the component keeps for itself); nothing changes at run time.
struct InspectorReadOnlyAttribute {};

struct FieldInfo {
    std::string name;
    std::function<void(const void* owner, Json& out, WriteContext& ctx)> write;
    std::function<void(void* owner, const Json& in, ReadContext& ctx)> read;
    bool readOnly = false;  // InspectorReadOnlyAttribute
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<void(Object& self, const Value& arg)> call;
};

// A named authoring command: run by the authoring tool on a component of an edited scene, with
// text arguments (one per parameter name) and a drawing it may fill. Never run while playing.
struct CommandInfo {
    std::string name;
    std::vector<std::string> params;
    std::function<void(Object& self, CommandContext& ctx)> run;
};

// Which per-frame calls a component type overrides; the engine lists components for a pass
// only when their type has it. The stay handlers come each physics step for every touching pair,
// so physics skips a side none of whose components has one.
enum FrameCall : unsigned {
    kFixedUpdateCall = 1,
    kUpdateCall = 2,
    kLateUpdateCall = 4,
    kTriggerStayCall = 8,
    kCollisionStayCall = 16,
    kAllFrameCalls = 31
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;                    // own fields; base fields live on base
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, CommandInfo, std::less<>> commands;  // authoring commands, own only
    const std::type_info* cppType = nullptr;  // the class registered under this name
    unsigned frameCalls = kAllFrameCalls;     // FrameCall bits the class overrides
    uint32_t index = 0;                       // dense, in registration order (type lookups)

    bool IsA(const TypeInfo& other) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    const FieldInfo* FindField(std::string_view field) const;
    const CommandInfo* FindCommand(std::string_view command) const;  // own first, then the base's
    // Base type's fields first, in registration order.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

class Registry {
public:
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static TypeInfo& Add(std::string name);
    // Types in registration order: ByIndex(t.index) == &t.
    static size_t Count();
    static const TypeInfo& ByIndex(uint32_t index);
    // The indices of the types that are a `type` (itself first), cached.
    static const std::vector<uint32_t>& KindsOf(const TypeInfo& type);
};

template <class C>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

    template <class M>
    RecordBuilder& Field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        f.write = [member](const void* owner, Json& out, WriteContext& ctx) {
            Serde<M>::Write(static_cast<const C*>(owner)->*member, out, ctx);
        };
        f.read = [member](void* owner, const Json& in, ReadContext& ctx) {
            Serde<M>::Read(in, static_cast<C*>(owner)->*member, ctx);
        };
        fields_.push_back(std::move(f));
        return *this;
    }
    template <class M>
    RecordBuilder& Field(const char* name, M C::*member, InspectorReadOnlyAttribute) {
        Field(name, member);
        fields_.back().readOnly = true;
        return *this;
    }

protected:
    std::vector<FieldInfo>& fields_;
};

template <class C>
class TypeBuilder : public RecordBuilder<C> {
public:
    explicit TypeBuilder(TypeInfo& info) : RecordBuilder<C>(info.fields), info_(info) {}

    template <class R>
    TypeBuilder& Method(const char* name, R (C::*fn)()) {
        Add(name, 0, [fn](Object& self, const Value&) { (static_cast<C&>(self).*fn)(); });
        return *this;
    }
    template <class R, class A>
    TypeBuilder& Method(const char* name, R (C::*fn)(A)) {
        Add(name, 1, [fn](Object& self, const Value& arg) { (static_cast<C&>(self).*fn)(ArgFromValue<A>(arg)); });
        return *this;
    }
    // Any callable taking (C&) or (C&, const Value&).
    template <class F>
    requires std::is_invocable_v<F, C&> || std::is_invocable_v<F, C&, const Value&> TypeBuilder& Method(
        const char* name, F fn) {
        if constexpr (std::is_invocable_v<F, C&>)
            Add(name, 0, [fn](Object& self, const Value&) { fn(static_cast<C&>(self)); });
        else
            Add(name, 1, [fn](Object& self, const Value& arg) { fn(static_cast<C&>(self), arg); });
        return *this;
    }

    // An authoring command: `fn` is a member or callable taking (C&, CommandContext&); `params`
    // names its arguments, in order, for the tool's listing and its count check.
    template <class F>
    requires std::is_invocable_v<F, C&, CommandContext&> TypeBuilder& Command(const char* name,
                                                                            std::vector<std::string> params, F fn) {
        info_.commands[name] = CommandInfo{name, std::move(params), [fn](Object& self, CommandContext& ctx) {
                                               std::invoke(fn, static_cast<C&>(self), ctx);
                                           }};
        return *this;
    }

private:
    void Add(const char* name, int arity, std::function<void(Object&, const Value&)> call) {
        info_.methods[name] = MethodInfo{name, arity, std::move(call)};
    }
    TypeInfo& info_;
};

// Builds the TypeInfo of a component type once; called from ENGINE_REGISTER.
template <class T>
const TypeInfo& DefineType(const char* name) {
    TypeInfo& info = Registry::Add(name);
    if constexpr (!std::is_same_v<typename T::BaseType, void>) info.base = &T::BaseType::StaticType();
    info.cppType = &typeid(T);
    info.frameCalls = T::template EngineFrameCalls_<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
    return info;
}

// Calls a registered method by name. Returns false (and logs) when the type has no such method
// or the argument does not fit. Exceptions from the method are passed on.
bool CallMethod(Object& target, std::string_view method, const Value& arg = {}, bool logMissing = true);

// ---- records ---------------------------------------------------------------------------------
template <class T>
concept Record = requires(RecordBuilder<T>& b) {
    T::Reflect(b);
};

template <Record T>
const std::vector<FieldInfo>& RecordFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> f;
        RecordBuilder<T> b(f);
        T::Reflect(b);
        return f;
    }();
    return fields;
}

void ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& in, ReadContext& ctx);
void WriteFields(const std::vector<FieldInfo>& fields, const void* owner, Json& out, WriteContext& ctx);

// ---- Serde for the basic kinds ---------------------------------------------------------------
template <>
struct Serde<bool> {
    static void Write(const bool& v, Json& out, WriteContext&) { out = v; }
    static void Read(const Json& in, bool& v, ReadContext&) {
        if (in.is_boolean())
            v = in.get<bool>();
        else if (in.is_number())
            v = in.get<double>() != 0;
    }
};
template <class T>
struct Serde<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Write(const T& v, Json& out, WriteContext&) { out = v; }
    static void Read(const Json& in, T& v, ReadContext&) {
        if (in.is_number())
            v = static_cast<T>(in.get<double>());
        else if (in.is_boolean())
            v = static_cast<T>(in.get<bool>());
    }
};
template <>
struct Serde<std::string> {
    static void Write(const std::string& v, Json& out, WriteContext&) { out = v; }
    static void Read(const Json& in, std::string& v, ReadContext& ctx) {
        if (in.is_string())
            v = in.get<std::string>();
        else
            ctx.skippedText = true;
    }
};
template <class E>
struct Serde<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Write(const E& v, Json& out, WriteContext&) {
        if constexpr (EnumTraits<E>::known)
            out = EnumName(v);
        else
            out = static_cast<long long>(v);
    }
    static void Read(const Json& in, E& v, ReadContext&) {
        if (in.is_number())
            v = static_cast<E>(in.get<long long>());
        else if (in.is_string())
            EnumParse(in.get<std::string>(), v);
    }
};
template <class T>
struct Serde<std::vector<T>> {
    static void Write(const std::vector<T>& v, Json& out, WriteContext& ctx) {
        out = Json::array();
        for (const T& item : v) {
            Json j;
            Serde<T>::Write(item, j, ctx);
            out.push_back(std::move(j));
        }
    }
    static void Read(const Json& in, std::vector<T>& v, ReadContext& ctx) {
        if (!in.is_array()) return;
        v.clear();
        v.reserve(in.size());
        for (const Json& j : in) {
            T item{};
            Serde<T>::Read(j, item, ctx);
            v.push_back(std::move(item));
        }
    }
};
template <class T>
struct Serde<Ref<T>> {
    static void Write(const Ref<T>& v, Json& out, WriteContext& ctx) { out = ctx.reference(v.get()); }
    static void Read(const Json& in, Ref<T>& v, ReadContext& ctx) {
        Object* o = ResolveRefTarget(ctx.resolve(in), [](Object* x) { return dynamic_cast<T*>(x) != nullptr; });
        v = Ref<T>(dynamic_cast<T*>(o));
    }
};
template <Record T>
struct Serde<T> {
    static void Write(const T& v, Json& out, WriteContext& ctx) {
        out = Json::object();
        WriteFields(RecordFields<T>(), &v, out, ctx);
    }
    static void Read(const Json& in, T& v, ReadContext& ctx) { ReadFields(RecordFields<T>(), &v, in, ctx); }
};

}  // namespace engine

// ---- registration macros -----------------------------------------------------------------------
// EngineFrameCalls_ is read inside the class, where the protected per-frame calls can be named:
// a member pointer still typed as the base Component's means no class on the way overrides it;
// one that cannot be named (private in a base) counts as overridden.
#define ENGINE_COMPONENT(T, Base)                                                                       \
public:                                                                                                 \
    using BaseType = Base;                                                                              \
    static const ::engine::TypeInfo& StaticType();                                                      \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); }                         \
    static void Reflect(::engine::TypeBuilder<T>& t);                                                   \
    template <class Self>                                                                               \
    static constexpr unsigned EngineFrameCalls_() {                                                     \
        if constexpr (!std::is_base_of_v<::engine::Component, Self>) {                                  \
            return 0;                                                                                   \
        } else {                                                                                        \
            using Plain = void (::engine::Component::*)();                                              \
            using OnTrigger = void (::engine::Component::*)(::engine::Collider&);                       \
            using OnCollision = void (::engine::Component::*)(const ::engine::Collision&);              \
            constexpr bool fixed = requires { requires std::is_same_v<decltype(&Self::FixedUpdate), Plain>; }; \
            constexpr bool update = requires { requires std::is_same_v<decltype(&Self::Update), Plain>; };  \
            constexpr bool late = requires { requires std::is_same_v<decltype(&Self::LateUpdate), Plain>; }; \
            constexpr bool triggerStay =                                                                \
                requires { requires std::is_same_v<decltype(&Self::OnTriggerStay), OnTrigger>; };       \
            constexpr bool collisionStay =                                                              \
                requires { requires std::is_same_v<decltype(&Self::OnCollisionStay), OnCollision>; };   \
            return (fixed ? 0u : ::engine::kFixedUpdateCall) | (update ? 0u : ::engine::kUpdateCall) |    \
                   (late ? 0u : ::engine::kLateUpdateCall) | (triggerStay ? 0u : ::engine::kTriggerStayCall) | \
                   (collisionStay ? 0u : ::engine::kCollisionStayCall);                                 \
        }                                                                                               \
    }

#define ENGINE_CAT_(a, b) a##b
#define ENGINE_CAT(a, b) ENGINE_CAT_(a, b)

// Use inside the namespace of T. The static flag forces registration at start-up.
#define ENGINE_REGISTER(T)                                                                                \
    const ::engine::TypeInfo& T::StaticType() {                                                           \
        static const ::engine::TypeInfo& info = ::engine::DefineType<T>(#T);                              \
        return info;                                                                                      \
    }                                                                                                     \
    [[maybe_unused]] static const bool ENGINE_CAT(engineRegistered_, __COUNTER__) = (T::StaticType(), true); \
    void T::Reflect([[maybe_unused]] ::engine::TypeBuilder<T>& t)

#define ENGINE_RECORD(T) \
public:                  \
    static void Reflect(::engine::RecordBuilder<T>& t);

#define ENGINE_REGISTER_RECORD(T) void T::Reflect([[maybe_unused]] ::engine::RecordBuilder<T>& t)

// ENGINE_ENUM(MyEnum, {"A", MyEnum::A}, {"B", MyEnum::B}) at global scope, after the enum, listing
// the values in their order of declaration.
#define ENGINE_ENUM(E, ...)                                                     \
    template <>                                                                 \
    struct engine::EnumTraits<E> {                                              \
        static constexpr bool known = true;                                     \
        static const std::vector<std::pair<std::string, E>>& entries() {        \
            static const std::vector<std::pair<std::string, E>> v{__VA_ARGS__}; \
            return v;                                                           \
        }                                                                       \
    };
