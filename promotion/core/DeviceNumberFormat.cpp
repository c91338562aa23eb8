#include "promotion/core/DeviceNumberFormat.h"

#include <charconv>
#include <cstdio>

namespace {
char separator = '.';
}

char DeviceNumberFormat::decimalSeparator() { return separator; }
void DeviceNumberFormat::SetDecimalSeparator(char s) { separator = s; }

bool DeviceNumberFormat::ParseDouble(const std::string& text, double& out) {
    std::string t = text;
    if (separator != '.') {
        // A device that writes "4,5" does not read "4.5".
        if (t.find('.') != std::string::npos) return false;
        for (char& c : t)
            if (c == separator) c = '.';
    }
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    auto [p, ec] = std::from_chars(b, e, out, std::chars_format::general);
    return ec == std::errc() && p == e;
}

std::string DeviceNumberFormat::FixedOne(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    std::string s = buf;
    if (separator != '.')
        for (char& c : s)
            if (c == '.') c = separator;
    return s;
}
