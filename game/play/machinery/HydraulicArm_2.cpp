/*
 * Copies local angles, so each arm turns relative to its own parent.
 */
#include "game/play/machinery/HydraulicArm_2.h"

ENGINE_REGISTER(HydraulicArm_2) { t.Field("craneJib", &HydraulicArm_2::craneJib); }

void HydraulicArm_2::Update() {
    if (craneJib) transform().SetLocalEulerAngles(craneJib->localEulerAngles());
}
