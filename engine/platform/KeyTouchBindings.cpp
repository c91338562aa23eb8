/*
 * Maps keys to simulated touches, with one slot per key in bindings_. The slot's index gives the
 * finger id, so slots are emptied but never removed or moved. KeyDown asks the locator for a point
 * and begins the touch; KeyUp or ReleaseAll ends it, going by the held flag and not by whether the
 * key is still bound.
 */
#include "engine/platform/KeyTouchBindings.h"

#include <algorithm>

namespace engine {

void KeyTouchBindings::Bind(KeyCode key, Locator where) {
    for (Binding& b : bindings_)
        if (b.key == key) {
            // held is left alone, so a touch already down stays where it began and the new locator
            // counts from the next press.
            b.where = std::move(where);
            return;
        }
    bindings_.push_back({key, std::move(where), false});
}

void KeyTouchBindings::Bind(KeyCode key, Vector2 screenPoint) {
    Bind(key, [screenPoint](Vector2& p) {
        p = screenPoint;
        return true;
    });
}

void KeyTouchBindings::Unbind(KeyCode key) {
    // A held key keeps its slot until released, so finger ids of the others stay put.
    for (Binding& b : bindings_)
        if (b.key == key) b.where = nullptr;
}

void KeyTouchBindings::Clear() {
    for (Binding& b : bindings_) b.where = nullptr;
}

bool KeyTouchBindings::IsBound(KeyCode key) const {
    return std::any_of(bindings_.begin(), bindings_.end(), [key](const Binding& b) { return b.key == key && b.where; });
}

bool KeyTouchBindings::KeyDown(KeyCode key, InputSystem& input) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        if (b.key != key || !b.where) continue;
        // A second press without a release starts no second touch.
        if (b.held) return true;
        Vector2 p;
        // The key is bound but has nothing to press now, so it counts as handled and held stays
        // false.
        if (!b.where(p)) return true;
        // The third slot (index 2) touches with finger 102.
        input.BeginTouch(kFirstFinger + static_cast<int>(i), p);
        b.held = true;
        return true;
    }
    return false;
}

bool KeyTouchBindings::KeyUp(KeyCode key, InputSystem& input) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        if (b.key != key) continue;
        if (b.held) input.EndTouch(kFirstFinger + static_cast<int>(i));
        b.held = false;
        // False for a key unbound while held, although its touch has just been ended.
        return static_cast<bool>(b.where);
    }
    return false;
}

void KeyTouchBindings::ReleaseAll(InputSystem& input) {
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].held) {
            input.EndTouch(kFirstFinger + static_cast<int>(i));
            bindings_[i].held = false;
        }
}

int KeyTouchBindings::heldCount() const {
    return static_cast<int>(std::count_if(bindings_.begin(), bindings_.end(), [](const Binding& b) { return b.held; }));
}

}  // namespace engine
