/*
 * Copies a world position from one object to another, leaving rotation alone; with either
 * reference empty nothing moves.
 */
#include "game/play/machinery/ConnectingShaft_2.h"

ENGINE_REGISTER(ConnectingShaft_2) {
    t.Field("aa", &ConnectingShaft_2::aa);
    t.Field("bb", &ConnectingShaft_2::bb);
}

void ConnectingShaft_2::Update() {
    if (aa && bb) aa->transform().SetPosition(bb->transform().position());
}
