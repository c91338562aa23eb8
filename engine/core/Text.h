#pragma once
// Texts of values as the system's log lines and keys write them: booleans as "True"/"False",
// floats in their shortest round-trip decimal form ("1", "0.5", "1E-06").
#include <charconv>
#include <cmath>
#include <string>

namespace engine::text {

inline const char* Bool(bool b) { return b ? "True" : "False"; }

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
