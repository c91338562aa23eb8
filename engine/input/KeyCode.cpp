#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {
struct Named {
    KeyCode key;
    const char* name;
};
// Only keys whose typed name differs from the lower-cased enum name.
constexpr std::array kSpecial{
    Named{KeyCode::Return, "return"},
    Named{KeyCode::Escape, "escape"},
    Named{KeyCode::UpArrow, "up"},
    Named{KeyCode::DownArrow, "down"},
    Named{KeyCode::RightArrow, "right"},
    Named{KeyCode::LeftArrow, "left"},
    Named{KeyCode::LeftShift, "left shift"},
    Named{KeyCode::RightShift, "right shift"},
    Named{KeyCode::LeftControl, "left ctrl"},
    Named{KeyCode::RightControl, "right ctrl"},
    Named{KeyCode::LeftAlt, "left alt"},
    Named{KeyCode::RightAlt, "right alt"},
    Named{KeyCode::PageUp, "page up"},
    Named{KeyCode::PageDown, "page down"},
    Named{KeyCode::Mouse0, "mouse 0"},
    Named{KeyCode::Mouse1, "mouse 1"},
    Named{KeyCode::Mouse2, "mouse 2"},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

const char* KeyName(KeyCode key) {
    for (auto& n : kSpecial)
        if (n.key == key) return n.name;
    static std::array<std::string, static_cast<size_t>(KeyCode::Count)> cache;
    std::string& s = cache[static_cast<size_t>(key)];
    if (s.empty()) {
        std::string e = EnumName(key);
        if (e.rfind("Alpha", 0) == 0) e = e.substr(5);  // "Alpha1" types as "1"
        s = Lower(e);
    }
    return s.c_str();
}

bool KeyFromName(std::string_view name, KeyCode& out) {
    const std::string wanted = Lower(name);
    for (auto& n : kSpecial)
        if (wanted == n.name) {
            out = n.key;
            return true;
        }
    for (auto& [n, k] : EnumEntries<KeyCode>())
        if (k != KeyCode::None && KeyName(k) == wanted) {
            out = k;
            return true;
        }
    return false;
}

}  // namespace engine
