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
// default, unknown keys are skipped, null gives ""/empty/null (a std::optional<std::string> stays
// null, and is written back as null), and mismatched types go through the lenient rules of
// JsonCustom or fail the read with a JsonConvertError, as do numbers out of the field's range.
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
    requires std::is_base_of_v<B, T> JsonFields& Field(const char* name, M B::*member);

    template <class B>
    requires std::is_base_of_v<B, T> JsonFields& Base() {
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

#define QUELIX_JSON_RECORD(T)                        \
public:                                              \
    static constexpr const char* kJsonTypeName = #T; \
    static void DescribeJson(JsonFields<T>& f);

#include "promotion/core/JsonValues.h"

template <class T>
template <class M, class B>
requires std::is_base_of_v<B, T> JsonFields<T>
&JsonFields<T>::Field(const char* name, M B::*member) {
    entries.push_back(
        {name, [member](T& t, const QuelixJson& j) { quelix_json::Read(j, static_cast<B&>(t).*member); },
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
    return ToObject<T>(json, ok, nullptr);
}

template <class T>
std::shared_ptr<T> JsonCustom::ToObject(const std::string& json, bool& ok,
                                        const std::function<std::string(std::string)>& redact) {
    ok = true;
    if (needRegisterCustomImporter) MarkRegistered();
    try {
        if (!quelix_json::WithinDepth(json, kMaxDepth))
            throw JsonConvertError("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        // The parser stops at a NUL byte as at the end of the text, which would let anything
        // after one through; a NUL is never part of a JSON text.
        if (json.find('\0') != std::string::npos) throw JsonConvertError("a NUL byte in the text");
        QuelixJson j = QuelixJson::parse(json);
        if (j.is_null()) return nullptr;
        auto out = std::make_shared<T>();
        quelix_json::Read(j, *out);
        return out;
    } catch (const std::exception& e) {
        std::string line = "Json To " + quelix_json::TypeName<T>() + " Error. json: " + json + " -> Exception:" + e.what();
        QuelixDebug::LogError(redact ? redact(std::move(line)) : line);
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
        QuelixDebug::LogError("TestJson. (" + name + ") to json error. input:(" + record->ToString() +
                              "). exception:(" + e.what() + ")");
        QuelixDebug::LogError("TestJson. ignore json to (" + name + "). because (" + name + ") to json is error");
        return record;
    }
    try {
        return ToObject<T>(json);
    } catch (const std::exception& e) {
        QuelixDebug::LogError("TestJson. json to (" + name + ") error. json:\n" + json + "\nexception:(" + e.what() +
                              ")");
        return nullptr;
    }
}
