#pragma once
// Texts of values as the system's log lines and keys write them: booleans as "True"/"False",
// floats in their shortest round-trip decimal form ("1", "0.5", "1E-06"); the order of names.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace engine::text {

inline std::string Bool(bool b) { return b ? "True" : "False"; }

// The one order of names in lists and tools: ASCII letters without regard to case first, then
// byte by byte, so names equal but for case still order the same way every time. -1, 0 or 1.
inline int CompareNames(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = lower(a[i]), y = lower(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int ordinal = a.compare(b);
    return ordinal < 0 ? -1 : ordinal > 0 ? 1 : 0;
}

inline std::string Float(float v) {
    char buf[64];
    float a = std::fabs(v);
    auto fmt = (a == 0 || (a >= 1e-5f && a < 1e15f)) ? std::chars_format::fixed : std::chars_format::scientific;
    auto res = std::to_chars(buf, buf + sizeof buf, v, fmt);
    std::string s(buf, res.ptr);
    if (auto e = s.find('e'); e != std::string::npos) {
        std::string mant = s.substr(0, e), ex = s.substr(e + 1);
        char sign = ex[0] == '-' ? '-' : '+';
        if (ex[0] == '-' || ex[0] == '+') ex = ex.substr(1);
        while (ex.size() < 2) ex = "0" + ex;
        s = mant + "E" + sign + ex;
    }
    return s;
}

}  // namespace engine::text
