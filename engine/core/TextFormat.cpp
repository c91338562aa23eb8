/*
 * Builds text from a pattern with numbered placeholders and a list of typed arguments. Format
 * walks the pattern once from left to right, copies ordinary characters, and hands each valid
 * placeholder to Plain or, when it carries an f shape, to Fixed. Both read the argument's variant,
 * and Fixed falls back to Plain for a text or a bool. A placeholder that cannot be resolved is
 * copied to the result instead of being reported.
 */
#include "engine/core/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Text.h"

namespace engine::text {

std::string FormatArg::Plain() const {
    if (auto* i = std::get_if<long long>(&v_)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v_)) return Bool(*b);
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    const double d = std::get<double>(v_);
    // Narrowing back to float prints 0.1f as "0.1"; the stored double would give
    // 0.10000000149011612.
    if (isFloat_) return Float(static_cast<float>(d));
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

std::string FormatArg::Fixed(int decimals) const {
    double d;
    if (auto* i = std::get_if<long long>(&v_))
        d = static_cast<double>(*i);
    else if (auto* f = std::get_if<double>(&v_))
        d = *f;
    else
        return Plain();
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Halves round away from zero on the value's exact decimal digits, as the lines were read.
    char buf[400];
    // The sign is left off so that rounding handles digits only. The buffer fits the largest
    // double: 309 digits, the point and, with 9 decimals, 39 more.
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 30, std::fabs(d));
    std::string s = buf;
    const size_t point = s.find('.');
    // The first dropped digit decides: 1.25 with one decimal is cut to "1.2", and the 5 makes it
    // "1.3".
    const bool up = s[point + 1 + static_cast<size_t>(decimals)] >= '5';
    s.resize(decimals > 0 ? point + 1 + static_cast<size_t>(decimals) : point);
    if (up) {
        size_t k = s.size();
        // Carries leftwards through nines, stepping over the point: 9.96 with one decimal goes
        // from "9.9" to "10.0".
        while (k-- > 0) {
            if (s[k] == '.') continue;
            if (s[k] != '9') {
                ++s[k];
                break;
            }
            s[k] = '0';
            if (k == 0) s.insert(s.begin(), '1');
        }
    }
    if (d < 0) s.insert(s.begin(), '-');
    // A value that rounds to zero prints without a sign.
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    const std::vector<FormatArg> list(args);
    std::string out;
    out.reserve(pattern.size() + 16 * list.size());
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces must be tested before placeholders, or "{{0}}" would be read as one.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        const std::string_view written = pattern.substr(i, close - i + 1);
        i = close + 1;
        const size_t colon = inside.find(':');
        const std::string_view number = inside.substr(0, colon);
        size_t index = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
        // The whole number part must be digits, so "{}", "{-1}" and "{0x}" stay as written.
        if (ec != std::errc() || end != number.data() + number.size() || index >= list.size()) {
            out.append(written);
            continue;
        }
        if (colon == std::string_view::npos) {
            out += list[index].Plain();
            continue;
        }
        const std::string_view shape = inside.substr(colon + 1);
        // A bare f means two decimals.
        if ((shape.size() == 2 && (shape[0] == 'f' || shape[0] == 'F') && shape[1] >= '0' && shape[1] <= '9') ||
            (shape.size() == 1 && (shape[0] == 'f' || shape[0] == 'F'))) {
            out += list[index].Fixed(shape.size() == 2 ? shape[1] - '0' : 2);
            continue;
        }
        out.append(written);
    }
    return out;
}

}  // namespace engine::text
