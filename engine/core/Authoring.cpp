/*
 * Turns the text arguments of a command into typed values and rejects any that do not read whole.
 * Float, Int and Bool fetch their text through Text, so a missing argument fails the same way for
 * each.
 */
#include "engine/core/Authoring.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/Component.h"

namespace engine {
namespace {
std::string Which(size_t index) { return "argument " + std::to_string(index + 1); }
}  // namespace

const std::string& CommandContext::Text(size_t index) const {
    if (index >= args_.size()) throw std::invalid_argument(Which(index) + " is missing");
    return args_[index];
}

float CommandContext::Float(size_t index) const {
    const std::string& s = Text(index);
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    // An empty string also leaves end at the terminator, hence its own test. "12abc" stops at the
    // 'a', and isfinite refuses "inf" and "nan", which strtof accepts.
    if (s.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        throw std::invalid_argument(Which(index) + " \"" + s + "\" is not a number");
    return v;
}

int CommandContext::Int(size_t index) const {
    const std::string& s = Text(index);
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // Where long has 64 bits, 3000000000 parses without ERANGE, so the int range is tested as
    // well.
    if (s.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        throw std::invalid_argument(Which(index) + " \"" + s + "\" is not a whole number");
    return static_cast<int>(v);
}

bool CommandContext::Bool(size_t index) const {
    const std::string& s = Text(index);
    if (s == "true") return true;
    if (s == "false") return false;
    throw std::invalid_argument(Which(index) + " \"" + s + "\" is not true or false");
}

void NotifyReset(Component& c) { c.OnReset(); }

}  // namespace engine
