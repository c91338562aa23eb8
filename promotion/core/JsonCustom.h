#pragma once
// The promotion library's JSON layer: records to JSON and back (through nlohmann-json), with the
// lenient rules for values the server sends as texts: booleans as "1"/"on"/"true", numbers in
// texts (retried in the device's decimal format), integer lists as "2,4", resource types by name
// or number. A record lists its JSON fields once (see JsonRecord.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixTypes.h"

class JsonCustom {
public:
    // Set until the first read of a run; kept for the record of when the rules were set up.
    static bool needRegisterCustomImporter;

    template <class T>
    static std::string ToJson(const T& value);
    // Null (and ok = false) when the text is not JSON, nests too deep or holds a value that no
    // rule converts; the failure is logged. JSON null gives null with ok = true.
    template <class T>
    static std::shared_ptr<T> ToObject(const std::string& json, bool& ok);
    // The same, with the failure line passed through redact first (texts that must not be logged).
    template <class T>
    static std::shared_ptr<T> ToObject(const std::string& json, bool& ok,
                                       const std::function<std::string(std::string)>& redact);
    template <class T>
    static std::shared_ptr<T> ToObject(const std::string& json) {
        bool ok = false;
        return ToObject<T>(json, ok);
    }
    // The record read back from its own JSON, or null (a developer check).
    template <class T>
    static std::shared_ptr<T> TestJson(const std::shared_ptr<T>& record);

    static std::vector<std::string> EnumIntToString(const std::vector<QuelixResourceType>& types);

    static bool StringForceToBool(const std::string& text, bool valueForEmpty = false);
    static int StringForceToInt(const std::string& text);
    static float StringForceToFloat(const std::string& text);
    static double StringForceToDouble(const std::string& text);
    static std::vector<int> StringForceToListInt(const std::string& text, const std::string& separator = ",");
    template <class E>
    static E StringForceToEnum(const std::string& text);

    static constexpr int kMaxDepth = 64;  // deeper answers are refused before parsing

private:
    static void MarkRegistered() { needRegisterCustomImporter = false; }
    static std::string Trim(const std::string& s);
};

template <class E>
E JsonCustom::StringForceToEnum(const std::string& text) {
    E value{};
    if (engine::EnumParse(text, value)) return value;
    int n = StringForceToInt(text);
    for (auto& [name, v] : engine::EnumEntries<E>())
        if (static_cast<int>(v) == n) return v;
    QuelixDebug::LogError(std::string("StringForceToEnum ") + QuelixEnumTypeName<E>() + ". error. input:(" + text +
                          "). return default value:(" + engine::EnumName(E{}) + ")");
    return E{};
}

#include "promotion/core/JsonRecord.h"
