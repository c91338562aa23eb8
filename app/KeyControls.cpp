/*
 * Turns key presses into points on the screen to touch, using one fixed table. Bind registers a
 * callback per row, and the callback runs Locate, which finds the row's control by name. The
 * lookup happens when the callback runs, so the controls need not exist yet when Bind is called.
 */
#include "app/KeyControls.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/platform/KeyTouchBindings.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestInput.h"

namespace app {
namespace {

using engine::KeyCode;

// Escape stays the phone's back key, so pausing has its own key.
constexpr KeyControl kControls[] = {
    {KeyCode::W, "GasButton", "gas"},
    {KeyCode::UpArrow, "GasButton", "gas"},
    {KeyCode::S, "BrakeButton", "brake"},
    {KeyCode::DownArrow, "BrakeButton", "brake"},
    {KeyCode::A, "LeftButton", "steer left"},
    {KeyCode::LeftArrow, "LeftButton", "steer left"},
    {KeyCode::D, "RightButton", "steer right"},
    {KeyCode::RightArrow, "RightButton", "steer right"},
    {KeyCode::E, "DButton", "gear D (forward)"},
    {KeyCode::Q, "RButton", "gear R (reverse)"},
    {KeyCode::C, "ViewButton", "change the camera view"},
    {KeyCode::P, "PauseButton", "pause; continue while paused", "UI_Pause(Clone)", "Item/ContinueButton"},
};

bool Usable(const engine::SceneObject* o) { return o && !o->IsDestroying() && o->activeInHierarchy(); }

// The panel's control wins while it is active; otherwise the row's main control is tried. P gives
// Item/ContinueButton while UI_Pause(Clone) is open, and PauseButton when it is not. False means
// nothing usable was found, and point is left as it was.
bool Locate(const KeyControl& c, engine::Vector2& point) {
    const engine::SceneObject* o = nullptr;
    if (!c.panel.empty()) {
        auto panel = engine::SceneObject::Find(std::string(c.panel));
        if (panel && Usable(&*panel))
            if (const engine::Transform* inside = panel->transform().Find(c.panelControl)) o = &inside->gameObject();
    }
    auto named = engine::SceneObject::Find(std::string(c.control));
    if (!Usable(o) && named) o = &*named;
    if (!Usable(o)) return false;
    point = o->GetComponent<engine::RectTransform>() ? engine::uitest::ScreenPointOf(*o)
                                                     : engine::spritetest::ScreenPointOf(*o);
    return true;
}

}  // namespace

const KeyControl* KeyControls::begin() { return std::begin(kControls); }
const KeyControl* KeyControls::end() { return std::end(kControls); }

void KeyControls::Bind(engine::KeyTouchBindings& bindings) {
    for (const KeyControl& c : kControls) {
        // Capturing by reference works because c refers to an element of kControls, which lives as
        // long as the program.
        bindings.Bind(c.key, [&c](engine::Vector2& point) { return Locate(c, point); });
    }
}

}  // namespace app
