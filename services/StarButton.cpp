/*
 * Forwards pointer events to the bound handler and ignores them while none is set. Hovers pass ID;
 * a click does not, so every star's click acts alike.
 */
#include "services/StarButton.h"

#include "services/StarHandler.h"

ENGINE_REGISTER(StarButton) {
    t.Field("ID", &StarButton::ID);
    t.Field("Handler", &StarButton::Handler);
}

void StarButton::OnPointerEnter(engine::PointerEventData&) {
    if (Handler) Handler->HoverStar(ID);
}
void StarButton::OnPointerExit(engine::PointerEventData&) {
    if (Handler) Handler->HoverExitStar(ID);
}
void StarButton::OnPointerClick(engine::PointerEventData&) {
    if (Handler) Handler->StarClicked();
}
