#pragma once
// How promotion records meet JSON. A record declares its fields once:
//
//   struct QuelixResponseGameTagInfo {
//       QUELIX_JSON_RECORD(QuelixResponseGameTagInfo)
//       std::string tag_id, name;
//   };
//   void QuelixResponseGameTagInfo::DescribeJson(JsonFields<QuelixResponseGameTagInfo>& f) {
//       f.Field("tag_id", &QuelixResponseGameTagInfo::tag_id).Field("name", ...);
//   }
//
// Derived records start with f.Base<TheBase>(). Keys are matched exactly; missing keys leave the
// default, unknown keys are skipped, null gives ""/empty/null, and mismatched types go through
// the lenient rules of JsonCustom or fail the read with a JsonConvertError.
#include <functional>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "promotion/core/JsonCustom.h"

using QuelixJson = nlohmann::ordered_json;  // written keys keep the field order

struct JsonConvertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
class JsonFields {
public:
    struct Entry {
        std::string name;
        std::function<void(T&, const QuelixJson&)> read;
        std::function<void(const T&, QuelixJson&)> write;
    };

    template <class M, class B>
        requires std::is_base_of_v<B, T>
    JsonFields& Field(const char* name, M B::*member);

    template <class B>
        requires std::is_base_of_v<B, T>
    JsonFields& Base() {
        for (const auto& e : JsonFields<B>::Get().entries)
            entries.push_back({e.name, [r = e.read](T& t, const QuelixJson& j) { r(static_cast<B&>(t), j); },
                               [w = e.write](const T& t, QuelixJson& j) { w(static_cast<const B&>(t), j); }});
        return *this;
    }

    static const JsonFields& Get() {
        static const JsonFields fields = [] {
            JsonFields f;
            T::DescribeJson(f);
            return f;
        }();
        return fields;
    }

    std::vector<Entry> entries;
};

#define QUELIX_JSON_RECORD(T)                              \
public:                                                    \
    static constexpr const char* kJsonTypeName = #T;       \
    static void DescribeJson(JsonFields<T>& f);

namespace quelix_json {

template <class T>
concept JsonRecordType = requires(JsonFields<T>& f) { T::DescribeJson(f); };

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

template <class T>
std::string TypeName() {
    if constexpr (JsonRecordType<T>) return T::kJsonTypeName;
    else if constexpr (IsShared<T>::value) return TypeName<typename IsShared<T>::Element>();
    else if constexpr (IsVector<T>::value) return "List<" + TypeName<typename IsVector<T>::Element>() + ">";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_enum_v<T>) return QuelixEnumTypeName<T>();
    else return "Value";
}

template <class T>
void Read(const QuelixJson& j, T& out);
template <class T>
void Write(const T& value, QuelixJson& out);

template <class T>
void ReadRecord(const QuelixJson& j, T& out) {
    if (!j.is_object()) Mismatch(j, T::kJsonTypeName);
    for (const auto& e : JsonFields<T>::Get().entries) {
        auto it = j.find(e.name);
        if (it != j.end()) e.read(out, *it);
    }
}

template <class T>
void Read(const QuelixJson& j, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) out = j.get_ref<const std::string&>();
        else if (j.is_null()) out.clear();
        else Mismatch(j, "string");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = JsonCustom::StringForceToBool(j.dump());
        else if (j.is_string()) out = JsonCustom::StringForceToBool(j.get_ref<const std::string&>());
        else if (!j.is_null()) Mismatch(j, "bool");
    } else if constexpr (std::is_same_v<T, int>) {
        if (j.is_number_integer()) {
            auto v = j.get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) throw JsonConvertError("integer out of range for int");
            out = static_cast<int>(v);
        } else if (j.is_string()) {
            out = JsonCustom::StringForceToInt(j.get_ref<const std::string&>());
        } else if (!j.is_null()) {
            Mismatch(j, "int");
        }
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (j.is_number()) out = static_cast<T>(j.get<double>());
        else if (j.is_string()) {
            if constexpr (std::is_same_v<T, float>) out = JsonCustom::StringForceToFloat(j.get_ref<const std::string&>());
            else out = JsonCustom::StringForceToDouble(j.get_ref<const std::string&>());
        } else if (!j.is_null()) {
            Mismatch(j, TypeName<T>().c_str());
        }
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) out = static_cast<T>(j.get<long long>());
        else if (j.is_string()) out = JsonCustom::StringForceToEnum<T>(j.get_ref<const std::string&>());
        else if (!j.is_null()) Mismatch(j, QuelixEnumTypeName<T>());
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
        if (j.is_string()) {
            out = JsonCustom::StringForceToListInt(j.get_ref<const std::string&>());
            return;
        }
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_array()) Mismatch(j, "List<int>");
        out.clear();
        out.reserve(j.size());
        for (const auto& item : j) {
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
            typename IsVector<T>::Element v{};
            Read(item, v);
            out.push_back(std::move(v));
        }
    } else if constexpr (IsShared<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        auto v = std::make_shared<typename IsShared<T>::Element>();
        Read(j, *v);
        out = std::move(v);
    } else if constexpr (JsonRecordType<T>) {
        ReadRecord(j, out);
    } else {
        static_assert(sizeof(T) == 0, "no JSON rule for this field type");
    }
}

template <class T>
void Write(const T& value, QuelixJson& out) {
    if constexpr (std::is_enum_v<T>) {
        out = static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        out = value;
    } else if constexpr (IsVector<T>::value) {
        out = QuelixJson::array();
        for (const auto& item : value) {
            QuelixJson j;
            Write(item, j);
            out.push_back(std::move(j));
        }
    } else if constexpr (IsShared<T>::value) {
        if (value) Write(*value, out);
        else out = nullptr;
    } else if constexpr (JsonRecordType<T>) {
        out = QuelixJson::object();
        for (const auto& e : JsonFields<T>::Get().entries) e.write(value, out[e.name]);
    } else {
        static_assert(sizeof(T) == 0, "no JSON rule for this field type");
    }
}

// Refuses texts nested deeper than maxDepth before the parser sees them.
bool WithinDepth(const std::string& text, int maxDepth);

}  // namespace quelix_json

template <class T>
template <class M, class B>
    requires std::is_base_of_v<B, T>
JsonFields<T>& JsonFields<T>::Field(const char* name, M B::*member) {
    entries.push_back({name, [member](T& t, const QuelixJson& j) { quelix_json::Read(j, static_cast<B&>(t).*member); },
                       [member](const T& t, QuelixJson& j) { quelix_json::Write(static_cast<const B&>(t).*member, j); }});
    return *this;
}

template <class T>
std::string JsonCustom::ToJson(const T& value) {
    QuelixJson j;
    quelix_json::Write(value, j);
    return j.dump(-1, ' ', false, QuelixJson::error_handler_t::replace);
}

template <class T>
std::shared_ptr<T> JsonCustom::ToObject(const std::string& json, bool& ok) {
    ok = true;
    if (needRegisterCustomImporter) MarkRegistered();
    try {
        if (!quelix_json::WithinDepth(json, kMaxDepth))
            throw JsonConvertError("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        QuelixJson j = QuelixJson::parse(json);
        if (j.is_null()) return nullptr;
        auto out = std::make_shared<T>();
        quelix_json::Read(j, *out);
        return out;
    } catch (const std::exception& e) {
        QuelixDebug::LogError("Json To " + quelix_json::TypeName<T>() + " Error. json: " + json + " -> Exception:" + e.what());
        ok = false;
        return nullptr;
    }
}

template <class T>
std::shared_ptr<T> JsonCustom::TestJson(const std::shared_ptr<T>& record) {
    if (!record) return nullptr;
    std::string name = quelix_json::TypeName<T>();
    std::string json;
    try {
        json = ToJson(*record);
    } catch (const std::exception& e) {
        QuelixDebug::LogError("TestJson. (" + name + ") to json error. input:(" + record->ToString() + "). exception:(" + e.what() + ")");
        QuelixDebug::LogError("TestJson. ignore json to (" + name + "). because (" + name + ") to json is error");
        return record;
    }
    try {
        return ToObject<T>(json);
    } catch (const std::exception& e) {
        QuelixDebug::LogError("TestJson. json to (" + name + ") error. json:\n" + json + "\nexception:(" + e.what() + ")");
        return nullptr;
    }
}
