/*
 * Seats a shaft on its anchor, aims it, then applies a fixed turn.
 */
#include "game/play/machinery/TelescopicShaft_2.h"

ENGINE_REGISTER(TelescopicShaft_2) {
    t.Field("postion", &TelescopicShaft_2::postion);
    t.Field("lookatTarget", &TelescopicShaft_2::lookatTarget);
    t.Field("offset", &TelescopicShaft_2::offset);
}

void TelescopicShaft_2::Update() {
    engine::Transform& t = transform();
    if (postion) t.SetPosition(postion->position());
    if (lookatTarget) t.LookAt(*lookatTarget);
    // With a target set, LookAt renews the rotation each frame, so offset corrects the aim without
    // adding up.
    t.Rotate(offset, engine::Space::Self);
}
