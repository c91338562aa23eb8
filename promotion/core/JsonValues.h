/*
 * Converts between JSON values and C++ fields, with the branch chosen at compile time from the
 * field's type. Read hands a record to ReadRecord, which walks the entries collected by
 * JsonFields; each entry calls Read again for its own member, so nested data becomes recursion.
 * Write mirrors this on the way out. A value that fits no rule throws JsonConvertError through all
 * the levels, which can leave the target record partly filled.
 */
#pragma once
// Internal to JsonRecord.h (include that one): how each field type is read from and written to
// JSON, with the lenient conversions of JsonCustom where the JSON type differs.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace quelix_json {

// A type counts as a record when T::DescribeJson can be called on it, which is what
// QUELIX_JSON_RECORD declares.
template <class T>
concept JsonRecordType = requires(JsonFields<T>& f) {
    T::DescribeJson(f);
};

// Element lets Read create a single item of the right type before converting into it.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

inline const char* KindName(const QuelixJson& j) { return j.type_name(); }

[[noreturn]] inline void Mismatch(const QuelixJson& j, const char* wanted) {
    throw JsonConvertError(std::string("cannot convert a JSON ") + KindName(j) + " to " + wanted);
}

// A JSON integer as an int field's value. Out of range fails the field as a wrong type does:
// never wrapped into another value.
inline int IntegerOf(const QuelixJson& j, const char* wanted) {
    // The unsigned form is tested first because a value such as 18446744073709551615, fetched as
    // long long, would turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT32_MAX))
            throw JsonConvertError("integer " + j.dump() + " out of range for " + wanted);
        return static_cast<int>(u);
    }
    // Signed values land here: -2147483648 still fits, -2147483649 throws.
    auto v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) throw JsonConvertError("integer " + j.dump() + " out of range for " + wanted);
    return static_cast<int>(v);
}

// Gives the name used in error texts. Shared pointers are looked through, so a vector of shared
// pointers to a record R reads as "List<R>".
template <class T>
std::string TypeName() {
    if constexpr (JsonRecordType<T>)
        return T::kJsonTypeName;
    else if constexpr (IsShared<T>::value)
        return TypeName<typename IsShared<T>::Element>();
    else if constexpr (IsVector<T>::value)
        return "List<" + TypeName<typename IsVector<T>::Element>() + ">";
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
        return "string";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_enum_v<T>)
        return QuelixEnumTypeName<T>();
    else
        return "Value";
}

template <class T>
void Read(const QuelixJson& j, T& out);
template <class T>
void Write(const T& value, QuelixJson& out);

template <class T>
void ReadRecord(const QuelixJson& j, T& out) {
    if (!j.is_object()) Mismatch(j, T::kJsonTypeName);
    // The loop runs over the declared fields, not the JSON keys, and assigns them in declared
    // order. If a later field throws, the earlier ones have already been changed in out.
    for (const auto& e : JsonFields<T>::Get().entries) {
        auto it = j.find(e.name);
        if (it != j.end()) e.read(out, *it);
    }
}

template <class T>
void Read(const QuelixJson& j, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string())
            out = j.get_ref<const std::string&>();
        else if (j.is_null())
            out.clear();
        else
            Mismatch(j, "string");
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        // A text that may be null, kept null both ways (a null sent back reads as null).
        if (j.is_string())
            out = j.get_ref<const std::string&>();
        else if (j.is_null())
            out.reset();
        else
            Mismatch(j, "string");
    } else if constexpr (std::is_same_v<T, bool>) {
        // An integer is turned into text first, so 1 and "1" follow the same rule; 1.0 is not an
        // integer and fails. Null matches no branch and leaves the field as it was, here and for
        // int, float, double and enum fields.
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer())
            out = JsonCustom::StringForceToBool(j.dump());
        else if (j.is_string())
            out = JsonCustom::StringForceToBool(j.get_ref<const std::string&>());
        else if (!j.is_null())
            Mismatch(j, "bool");
    } else if constexpr (std::is_same_v<T, int>) {
        // Only true integers pass: 3.0 is a JSON number but not an integer, so it ends in Mismatch
        // rather than being rounded.
        if (j.is_number_integer()) {
            out = IntegerOf(j, "int");
        } else if (j.is_string()) {
            out = JsonCustom::StringForceToInt(j.get_ref<const std::string&>());
        } else if (!j.is_null()) {
            Mismatch(j, "int");
        }
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (j.is_number()) {
            double v = j.get<double>();
            if constexpr (std::is_same_v<T, float>) {
                // A finite double beyond the float range has no float value to convert to, so 1e39
                // is refused while 1e38 passes. Infinity is left out of the test because a float
                // can hold it.
                if (std::isfinite(v) && std::fabs(v) > FLT_MAX)
                    throw JsonConvertError("number " + j.dump() + " out of range for float");
            }
            out = static_cast<T>(v);
        } else if (j.is_string()) {
            if constexpr (std::is_same_v<T, float>)
                out = JsonCustom::StringForceToFloat(j.get_ref<const std::string&>());
            else
                out = JsonCustom::StringForceToDouble(j.get_ref<const std::string&>());
        } else if (!j.is_null()) {
            Mismatch(j, TypeName<T>().c_str());
        }
    } else if constexpr (std::is_enum_v<T>) {
        // The number is checked against the int range only, not against the enum's named
        // constants.
        if (j.is_number_integer())
            out = static_cast<T>(IntegerOf(j, QuelixEnumTypeName<T>()));
        else if (j.is_string())
            out = JsonCustom::StringForceToEnum<T>(j.get_ref<const std::string&>());
        else if (!j.is_null())
            Mismatch(j, QuelixEnumTypeName<T>());
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
        // This branch must stay ahead of the general vector branch, which would also match,
        // because only a list of int may be given as one string.
        if (j.is_string()) {
            out = JsonCustom::StringForceToListInt(j.get_ref<const std::string&>());
            return;
        }
        if (j.is_null()) {
            out.clear();
            return;
        }
        // The type is checked before clearing, so a mismatch leaves the old list intact; the
        // general vector branch below clears first.
        if (!j.is_array()) Mismatch(j, "List<int>");
        out.clear();
        out.reserve(j.size());
        for (const auto& item : j) {
            // Each item starts again from 0, so a null inside the array is stored as 0 and not as
            // the previous item's value.
            int v = 0;
            Read(item, v);
            out.push_back(v);
        }
    } else if constexpr (IsVector<T>::value) {
        out.clear();
        if (j.is_null()) return;
        if (!j.is_array()) Mismatch(j, TypeName<T>().c_str());
        out.reserve(j.size());
        for (const auto& item : j) {
            // A fresh default element per item keeps fields missing in one record from inheriting
            // values of the record before it.
            typename IsVector<T>::Element v{};
            Read(item, v);
            out.push_back(std::move(v));
        }
    } else if constexpr (IsShared<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        // The new object is filled before it replaces the old one, so a failed read leaves out
        // pointing where it did. Null has to be handled earlier, since ReadRecord accepts only
        // objects.
        auto v = std::make_shared<typename IsShared<T>::Element>();
        Read(j, *v);
        out = std::move(v);
    } else if constexpr (JsonRecordType<T>) {
        ReadRecord(j, out);
    } else {
        // The condition depends on T, so the assertion fires only when a field of an unsupported
        // type is really used.
        static_assert(sizeof(T) == 0, "no JSON rule for this field type");
    }
}

template <class T>
void Write(const T& value, QuelixJson& out) {
    if constexpr (std::is_enum_v<T>) {
        // Enums are written as their number, a form that Read accepts back.
        out = static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value)
            out = *value;
        else
            out = nullptr;
    } else if constexpr (IsVector<T>::value) {
        // Set to an array even before the first item, so that an empty list is written as [] and
        // not as null.
        out = QuelixJson::array();
        for (const auto& item : value) {
            QuelixJson j;
            Write(item, j);
            out.push_back(std::move(j));
        }
    } else if constexpr (IsShared<T>::value) {
        if (value)
            Write(*value, out);
        else
            out = nullptr;
    } else if constexpr (JsonRecordType<T>) {
        out = QuelixJson::object();
        // out[e.name] adds the key with a null value and passes it on by reference to be filled.
        // When a derived record repeats a base field's name, the later entry overwrites the same
        // key.
        for (const auto& e : JsonFields<T>::Get().entries) e.write(value, out[e.name]);
    } else {
        static_assert(sizeof(T) == 0, "no JSON rule for this field type");
    }
}

// Refuses texts nested deeper than maxDepth before the parser sees them.
bool WithinDepth(const std::string& text, int maxDepth);

}  // namespace quelix_json
