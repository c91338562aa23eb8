/*
 * Carries one argument of a type known only at run time and converts it to and from typed
 * parameters. ValueFromArg packs a typed argument into a Value, and ArgFromValue unpacks it
 * through the ValueAs specialization for the parameter's type. References travel as Ref<Object>
 * and enums as int, so both are converted again on the way out.
 */
#pragma once
// A dynamically typed argument for calls and messages by name and for persistent listeners.
#include <string>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

inline bool HasValue(const Value& v) { return !std::holds_alternative<std::monostate>(v); }

// Conversions used when a Value is handed to a typed parameter. Throws std::invalid_argument
// when the value cannot become a T.
template <class T>
T ValueAs(const Value& v);

// Takes a bool or an int, where any nonzero number is true; a float is refused.
template <>
inline bool ValueAs<bool>(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<int>(&v)) return *i != 0;
    throw std::invalid_argument("expected a bool argument");
}
// A float loses its fraction toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
template <>
inline int ValueAs<int>(const Value& v) {
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    throw std::invalid_argument("expected an int argument");
}
// Unlike the int conversion, this one refuses a bool.
template <>
inline float ValueAs<float>(const Value& v) {
    if (auto f = std::get_if<float>(&v)) return *f;
    if (auto i = std::get_if<int>(&v)) return static_cast<float>(*i);
    throw std::invalid_argument("expected a float argument");
}
template <>
inline std::string ValueAs<std::string>(const Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    throw std::invalid_argument("expected a string argument");
}
// An empty Value is accepted here and gives an empty Ref, so it can stand for "no object"; the
// other conversions throw on it.
template <>
inline Ref<Object> ValueAs<Ref<Object>>(const Value& v) {
    if (auto r = std::get_if<Ref<Object>>(&v)) return *r;
    if (std::holds_alternative<std::monostate>(v)) return {};
    throw std::invalid_argument("expected an object argument");
}

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
}  // namespace detail

// Typed parameter from a Value: plain types above, Ref<T> by checked cast, enums from ints.
template <class P>
std::decay_t<P> ArgFromValue(const Value& v) {
    using T = std::decay_t<P>;
    // T has lost const and reference, so a const std::string& parameter receives its own copy and
    // not a reference into the Value.
    if constexpr (detail::IsRef<T>::value) {
        return ValueAs<Ref<Object>>(v).template As<typename detail::IsRef<T>::Target>();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(ValueAs<int>(v));
    } else {
        return ValueAs<T>(v);
    }
}

// A type without a place in Value, such as double or a string literal, becomes an empty Value with
// no error; pass std::string for text.
template <class P>
Value ValueFromArg(const P& p) {
    using T = std::decay_t<P>;
    if constexpr (detail::IsRef<T>::value) {
        return Ref<Object>(p.get());
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(p);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                         std::is_same_v<T, std::string>) {
        return p;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
        return Ref<Object>(p);
    } else {
        return std::monostate{};
    }
}

}  // namespace engine
