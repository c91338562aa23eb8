/*
 * Aims the two halves of a ram at each other, then seats this one on its anchor; an empty
 * reference skips only its own step.
 */
#include "game/play/machinery/TelescopicShaft_1.h"

ENGINE_REGISTER(TelescopicShaft_1) {
    t.Field("hydraulicArm_1", &TelescopicShaft_1::hydraulicArm_1);
    t.Field("telescopicShaft_1Pos", &TelescopicShaft_1::telescopicShaft_1Pos);
}

void TelescopicShaft_1::Update() {
    if (hydraulicArm_1) {
        transform().LookAt(*hydraulicArm_1);
        hydraulicArm_1->LookAt(transform());
    }
    if (telescopicShaft_1Pos) transform().SetPosition(telescopicShaft_1Pos->position());
}
