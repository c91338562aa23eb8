/*
 * Converts lenient texts to booleans, numbers and integer lists, and measures how deep a JSON text
 * nests. The numeric conversions share ForceParse, which trims the text, hands it to a strict
 * parser and turns a failure into a log line and 0, so callers get no error signal. Reals are read
 * through DeviceNumberFormat, whose process-wide separator decides which texts pass at the first
 * try. Lists use the integer conversion for each piece, so one bad piece becomes 0 and the rest
 * survive.
 */
#include "promotion/core/JsonCustom.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "promotion/core/DeviceNumberFormat.h"

bool JsonCustom::needRegisterCustomImporter = true;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Whole-text integer read; the error text says why it failed.
bool ParseInt(const std::string& t, int& out, std::string& error) {
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars does not accept a leading plus sign.
    if (b != e && *b == '+') ++b;
    // The wider type lets 2147483648 be read and then refused by the int check; a number too big
    // even for long long is caught by the error code below.
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // p == e demands that the whole text was used, so "12a" is a format error and not 12.
    if (ec == std::errc() && p == e) {
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            error = "OverflowError: the value is outside the range of int";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (ec == std::errc::result_out_of_range) {
        error = "OverflowError: the value is outside the range of int";
        return false;
    }
    error = "FormatError: the text is not an integer";
    return false;
}

template <class T>
bool ParseReal(const std::string& t, T& out, std::string& error) {
    double v = 0;
    if (!DeviceNumberFormat::ParseDouble(t, v)) {
        error = std::string("FormatError: the text is not a number in the device format (decimal separator '") +
                DeviceNumberFormat::decimalSeparator() + "')";
        return false;
    }
    if constexpr (std::is_same_v<T, float>) {
        // A finite double beyond float's range, such as 1e39, must be refused before the cast,
        // which would be undefined for it. Infinities and NaN pass through.
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
            error = "OverflowError: the value is outside the range of float";
            return false;
        }
    }
    out = static_cast<T>(v);
    return true;
}

template <class T>
std::string NumberText(T v) {
    char buf[64];
    // Gives the shortest text that reads back as the same value, whatever the locale.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

// The parse family: empty gives 0 silently; a failure logs and, for reals on a device that does
// not write "4.5", retries with its decimal separator.
template <class T>
T ForceParse(const std::string& text, const char* typeName, bool (*parse)(const std::string&, T&, std::string&),
             bool separatorRetry) {
    // Tested before trimming, so a text of blanks also ends as 0 but logs an error on the way.
    if (text.empty()) return T{};
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    std::string trimmed = text.substr(b, e - b);
    T value{};
    std::string error;
    if (parse(trimmed, value, error)) return value;
    QuelixDebug::LogError(std::string("StringTryToParse ") + typeName + " error. input:(" + trimmed + "). exception:(" +
                          error + ")");
    char sep = DeviceNumberFormat::decimalSeparator();
    // On a device that writes "4,5", the text "4.5" fails at first, is rewritten to "4,5" and then
    // gives 4.5. With '.' as separator a retry would only repeat the same text.
    if (separatorRetry && sep != '.') {
        std::string replaced = trimmed;
        for (char& c : replaced)
            if (c == '.') c = sep;
        if (parse(replaced, value, error)) {
            QuelixDebug::LogWarning(std::string("StringTryToParse ") + typeName +
                                    " error. unknow reason, replace input:(" + trimmed + ") to (" + replaced +
                                    "), result:(" + NumberText(value) + ")");
            return value;
        }
        QuelixDebug::LogError(std::string("StringTryToParse ") + typeName + " error. form temp input:(" + replaced +
                              "). exception:(" + error + ")");
        return T{};
    }
    return T{};
}

}  // namespace

std::string JsonCustom::Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Writes the numeric value of each type, not its name, in the order given.
std::vector<std::string> JsonCustom::EnumIntToString(const std::vector<QuelixResourceType>& types) {
    std::vector<std::string> out;
    out.reserve(types.size());
    for (auto t : types) out.push_back(std::to_string(static_cast<int>(t)));
    return out;
}

// valueForEmpty applies to a truly empty text only; blanks, "yes" or "2" give false, without a log
// line.
bool JsonCustom::StringForceToBool(const std::string& text, bool valueForEmpty) {
    if (text.empty()) return valueForEmpty;
    std::string t = Trim(text);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t == "on" || t == "1" || t == "true";
}

int JsonCustom::StringForceToInt(const std::string& text) { return ForceParse<int>(text, "int", &ParseInt, false); }
float JsonCustom::StringForceToFloat(const std::string& text) {
    return ForceParse<float>(text, "float", &ParseReal<float>, true);
}
double JsonCustom::StringForceToDouble(const std::string& text) {
    return ForceParse<double>(text, "double", &ParseReal<double>, true);
}

// "[2, 4]" loses its brackets, splits into "2" and " 4" and gives 2 and 4. Each character of
// separator splits by itself, so ",;" cuts at either one.
std::vector<int> JsonCustom::StringForceToListInt(const std::string& text, const std::string& separator) {
    std::vector<int> out;
    if (text.empty()) return out;
    std::string t = text;
    // The size check keeps a lone quote from counting as both ends of a pair. Only one pair is
    // removed.
    if (t.size() >= 2 && ((t.front() == '"' && t.back() == '"') || (t.front() == '[' && t.back() == ']')))
        t = t.substr(1, t.size() - 2);
    std::string piece;
    auto flush = [&] {
        out.push_back(StringForceToInt(Trim(piece)));
        piece.clear();
    };
    for (char c : t) {
        if (separator.find(c) != std::string::npos)
            flush();
        else
            piece.push_back(c);
    }
    // The last piece has no separator after it. An empty piece counts as 0, so "2,4," gives 2, 4,
    // 0.
    flush();
    return out;
}

namespace quelix_json {

// Counts open brackets outside strings and stops at the first one beyond maxDepth: with a limit of
// 2, "[[[" fails at the third. It does not check that brackets pair up, so true does not mean
// valid JSON.
bool WithinDepth(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace quelix_json
