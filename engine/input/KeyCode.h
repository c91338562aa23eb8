/*
 * Defines the key codes as one unbroken run of numbers from zero, so that a key can index an array
 * directly, and registers each with the reflection table. KeyName builds its names from that table
 * and KeyFromName walks it, so the enum and the list at the end must be kept in step. InputSystem
 * and the name cache both size their arrays by Count.
 */
#pragma once
// Keys of the keyboard and the phone's hardware keys. The phone's back key arrives as Escape.
#include "engine/core/Reflection.h"

namespace engine {

enum class KeyCode {
    // Zero, so a zero-initialised code means no key. KeyFromName does not return it.
    None,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Break, Menu,
    // Mouse buttons share the numbering with the keys and therefore get slots in the same per-key
    // arrays.
    Mouse0, Mouse1, Mouse2,
    // Not a key but the array size, so it must stay last. Counting from None at 0, Menu is 71 and
    // Mouse2 is 74, which makes this 75.
    Count
};

// The back key of the phone.
inline constexpr KeyCode kBackKey = KeyCode::Escape;

// Lower-case names as typed in settings and scripts ("space", "escape", "a", "left ctrl").
const char* KeyName(KeyCode key);
// Ignores case. On false, out keeps the value it had.
bool KeyFromName(std::string_view name, KeyCode& out);

}  // namespace engine

// A new key needs an entry here as well as in the enum, or the walk in KeyFromName passes over it.
// It stands outside the namespace, hence the fully qualified names.
ENGINE_ENUM(engine::KeyCode,
    {"None", engine::KeyCode::None}, {"Backspace", engine::KeyCode::Backspace}, {"Tab", engine::KeyCode::Tab},
    {"Return", engine::KeyCode::Return}, {"Escape", engine::KeyCode::Escape}, {"Space", engine::KeyCode::Space},
    {"Delete", engine::KeyCode::Delete}, {"Insert", engine::KeyCode::Insert}, {"Home", engine::KeyCode::Home},
    {"End", engine::KeyCode::End}, {"PageUp", engine::KeyCode::PageUp}, {"PageDown", engine::KeyCode::PageDown},
    {"Alpha0", engine::KeyCode::Alpha0}, {"Alpha1", engine::KeyCode::Alpha1}, {"Alpha2", engine::KeyCode::Alpha2},
    {"Alpha3", engine::KeyCode::Alpha3}, {"Alpha4", engine::KeyCode::Alpha4}, {"Alpha5", engine::KeyCode::Alpha5},
    {"Alpha6", engine::KeyCode::Alpha6}, {"Alpha7", engine::KeyCode::Alpha7}, {"Alpha8", engine::KeyCode::Alpha8},
    {"Alpha9", engine::KeyCode::Alpha9},
    {"A", engine::KeyCode::A}, {"B", engine::KeyCode::B}, {"C", engine::KeyCode::C}, {"D", engine::KeyCode::D},
    {"E", engine::KeyCode::E}, {"F", engine::KeyCode::F}, {"G", engine::KeyCode::G}, {"H", engine::KeyCode::H},
    {"I", engine::KeyCode::I}, {"J", engine::KeyCode::J}, {"K", engine::KeyCode::K}, {"L", engine::KeyCode::L},
    {"M", engine::KeyCode::M}, {"N", engine::KeyCode::N}, {"O", engine::KeyCode::O}, {"P", engine::KeyCode::P},
    {"Q", engine::KeyCode::Q}, {"R", engine::KeyCode::R}, {"S", engine::KeyCode::S}, {"T", engine::KeyCode::T},
    {"U", engine::KeyCode::U}, {"V", engine::KeyCode::V}, {"W", engine::KeyCode::W}, {"X", engine::KeyCode::X},
    {"Y", engine::KeyCode::Y}, {"Z", engine::KeyCode::Z},
    {"UpArrow", engine::KeyCode::UpArrow}, {"DownArrow", engine::KeyCode::DownArrow},
    {"RightArrow", engine::KeyCode::RightArrow}, {"LeftArrow", engine::KeyCode::LeftArrow},
    {"LeftShift", engine::KeyCode::LeftShift}, {"RightShift", engine::KeyCode::RightShift},
    {"LeftControl", engine::KeyCode::LeftControl}, {"RightControl", engine::KeyCode::RightControl},
    {"LeftAlt", engine::KeyCode::LeftAlt}, {"RightAlt", engine::KeyCode::RightAlt},
    {"F1", engine::KeyCode::F1}, {"F2", engine::KeyCode::F2}, {"F3", engine::KeyCode::F3}, {"F4", engine::KeyCode::F4},
    {"F5", engine::KeyCode::F5}, {"F6", engine::KeyCode::F6}, {"F7", engine::KeyCode::F7}, {"F8", engine::KeyCode::F8},
    {"F9", engine::KeyCode::F9}, {"F10", engine::KeyCode::F10}, {"F11", engine::KeyCode::F11},
    {"F12", engine::KeyCode::F12}, {"Break", engine::KeyCode::Break}, {"Menu", engine::KeyCode::Menu},
    {"Mouse0", engine::KeyCode::Mouse0}, {"Mouse1", engine::KeyCode::Mouse1}, {"Mouse2", engine::KeyCode::Mouse2})
