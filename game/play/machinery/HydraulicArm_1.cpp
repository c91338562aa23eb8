/*
 * Takes over the anchor's world position but not its rotation; without an anchor the object stays
 * put.
 */
#include "game/play/machinery/HydraulicArm_1.h"

ENGINE_REGISTER(HydraulicArm_1) { t.Field("hydraulicArm_1Pos", &HydraulicArm_1::hydraulicArm_1Pos); }

void HydraulicArm_1::Update() {
    if (hydraulicArm_1Pos) transform().SetPosition(hydraulicArm_1Pos->position());
}
