#include "promotion/core/DeviceNumberFormat.h"

#include <charconv>
#include <cmath>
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
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // printf rounds a tie to even (4.25 gives "4.2"); one decimal here rounds a tie away from
    // zero, judged on the exact value held, so the digits come from an exact expansion.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.60f", std::fabs(value));
    std::string digits = buf;
    auto dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    int first = digits[dot + 1] - '0';
    bool up = digits[dot + 2] >= '5';
    if (up && ++first == 10) {
        first = 0;
        int i = static_cast<int>(whole.size()) - 1;
        for (; i >= 0 && whole[i] == '9'; --i) whole[i] = '0';
        if (i < 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[i];
    }
    std::string s = (std::signbit(value) && (whole != "0" || first != 0) ? "-" : "") + whole + separator +
                    static_cast<char>('0' + first);
    return s;
}
