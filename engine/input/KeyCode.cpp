/*
 * Translates between key codes and the names typed in settings, in both directions. A small table
 * holds the names that differ from the enum name; the others are derived from the reflected enum
 * name on first use and cached. The reverse lookup compares against the output of the forward one,
 * so the two directions agree for every key it can find.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {
struct SpecialKey {
    KeyCode key;
    const char* name;
};
// Only keys whose typed name differs from the lower-cased enum name.
constexpr std::array kSpecial{
    SpecialKey{KeyCode::Return, "return"},
    SpecialKey{KeyCode::Escape, "escape"},
    SpecialKey{KeyCode::UpArrow, "up"},
    SpecialKey{KeyCode::DownArrow, "down"},
    SpecialKey{KeyCode::RightArrow, "right"},
    SpecialKey{KeyCode::LeftArrow, "left"},
    SpecialKey{KeyCode::LeftShift, "left shift"},
    SpecialKey{KeyCode::RightShift, "right shift"},
    SpecialKey{KeyCode::LeftControl, "left ctrl"},
    SpecialKey{KeyCode::RightControl, "right ctrl"},
    SpecialKey{KeyCode::LeftAlt, "left alt"},
    SpecialKey{KeyCode::RightAlt, "right alt"},
    SpecialKey{KeyCode::PageUp, "page up"},
    SpecialKey{KeyCode::PageDown, "page down"},
    SpecialKey{KeyCode::Mouse0, "mouse 0"},
    SpecialKey{KeyCode::Mouse1, "mouse 1"},
    SpecialKey{KeyCode::Mouse2, "mouse 2"},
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
    // An empty slot means not built yet. Once filled it is not changed again, so the returned
    // pointer stays valid.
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
    // None is skipped, so typing "none" fails. "LeftControl" fails too, because that key's name is
    // "left ctrl".
    for (auto& [n, k] : EnumEntries<KeyCode>())
        if (k != KeyCode::None && KeyName(k) == wanted) {
            out = k;
            return true;
        }
    return false;
}

}  // namespace engine
