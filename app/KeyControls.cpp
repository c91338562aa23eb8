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
    {KeyCode::W, "GasButton", "gas"},          {KeyCode::UpArrow, "GasButton", "gas"},
    {KeyCode::S, "BrakeButton", "brake"},      {KeyCode::DownArrow, "BrakeButton", "brake"},
    {KeyCode::A, "LeftButton", "steer left"},  {KeyCode::LeftArrow, "LeftButton", "steer left"},
    {KeyCode::D, "RightButton", "steer right"}, {KeyCode::RightArrow, "RightButton", "steer right"},
    {KeyCode::E, "DButton", "gear D (forward)"}, {KeyCode::Q, "RButton", "gear R (reverse)"},
    {KeyCode::P, "PauseButton", "pause"},      {KeyCode::C, "ViewButton", "change the camera view"},
};

bool Locate(std::string_view name, engine::Vector2& point) {
    auto o = engine::SceneObject::Find(std::string(name));
    if (!o || o->IsDestroying() || !o->activeInHierarchy()) return false;
    point = o->GetComponent<engine::RectTransform>() ? engine::uitest::ScreenPointOf(*o)
                                                     : engine::spritetest::ScreenPointOf(*o);
    return true;
}

}  // namespace

const KeyControl* KeyControls::begin() { return std::begin(kControls); }
const KeyControl* KeyControls::end() { return std::end(kControls); }

void KeyControls::Bind(engine::KeyTouchBindings& bindings) {
    for (const KeyControl& c : kControls) {
        const std::string_view name = c.control;
        bindings.Bind(c.key, [name](engine::Vector2& point) { return Locate(name, point); });
    }
}

}  // namespace app
