/*
 * Cycles i through 0 to FlashSpeed - 1: with 10, the renderer is hidden at 0 and shown at 5.
 */
#include "game/play/level/FlashControl.h"

ENGINE_REGISTER(FlashControl) {
    t.Field("i", &FlashControl::i);
    t.Field("FlashSpeed", &FlashControl::FlashSpeed);
}

void FlashControl::Update() {
    // Also keeps the modulo below from dividing by zero.
    if (FlashSpeed <= 0) return;
    auto r = GetComponent<engine::MeshRenderer>();
    if (i == 0) {
        if (r) r->SetEnabled(false);
    } else if (i == FlashSpeed / 2) {
        if (r) r->SetEnabled(true);
    }
    i = (i + 1) % FlashSpeed;
}
