/*
 * Registers the three lists by name; no method uses them.
 */
#include "game/play/dev/MapsCtrl.h"

ENGINE_REGISTER(MapsCtrl) {
    t.Field("localPosition", &MapsCtrl::localPosition);
    t.Field("localScale", &MapsCtrl::localScale);
    t.Field("localAngle", &MapsCtrl::localAngle);
}
