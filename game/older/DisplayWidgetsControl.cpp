/*
 * Shows an overlay on the first visit and removes it on later ones, with a stored flag deciding in
 * Start; the button listener lives from OnEnable to OnDisable.
 */
#include "game/older/DisplayWidgetsControl.h"

#include "engine/store/Prefs.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(DisplayWidgetsControl) {
    t.Field("buttons", &DisplayWidgetsControl::buttons);
    t.Method("OnDestroyDisplay", &DisplayWidgetsControl::OnDestroyDisplay);
}

void DisplayWidgetsControl::OnEnable() {
    if (buttons.empty()) return;
    engine::Ref<DisplayWidgetsControl> self(this);
    listener_ = older::Bind(buttons.front(), [self] {
        if (self) self->OnDestroyDisplay();
    });
}

void DisplayWidgetsControl::OnDisable() {
    if (!buttons.empty()) older::Unbind(buttons.front(), listener_);
}

void DisplayWidgetsControl::Start() {
    if (engine::Prefs::GetInt("Display", -1) == 1) {
        OnDestroyDisplay();
        return;
    }
    // Stored as soon as the overlay is shown, not when it is closed, so leaving without pressing
    // the button also counts as seen.
    engine::Prefs::SetInt("Display", 1);
}

void DisplayWidgetsControl::OnDestroyDisplay() { engine::Destroy(&gameObject()); }
