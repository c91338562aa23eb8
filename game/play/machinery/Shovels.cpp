/*
 * Tilts the shovel by a direction command and carries the connecting shafts along. Update notes
 * the tilt before and after its own turn and passes both to MoveShafts, which the shovel's slider
 * also calls after writing a tilt. Shaft 2 is moved by differences, so each change of tilt must be
 * reported once.
 */
#include "game/play/machinery/Shovels.h"

#include <string>

#include "game/play/machinery/Angles.h"

ENGINE_REGISTER(Shovels) {
    t.Field("speed", &Shovels::speed);
    t.Field("maxRotation_z", &Shovels::maxRotation_z);
    t.Field("minRotation_z", &Shovels::minRotation_z);
    t.Field("connectingShaft_2", &Shovels::connectingShaft_2);
    t.Field("connectingShaft_1_Pos", &Shovels::connectingShaft_1_Pos);
    t.Field("connectingShaft_1", &Shovels::connectingShaft_1);
    t.Field("connectingShaft_1_lookat", &Shovels::connectingShaft_1_lookat);
    t.Field("dir", &Shovels::dir);
    t.Field("isActive", &Shovels::isActive);
}

using machinery::Normalized;

void Shovels::Start() {
    std::string missing;
    if (!connectingShaft_2) missing += " connectingShaft_2";
    if (!connectingShaft_1) missing += " connectingShaft_1";
    if (!connectingShaft_1_Pos) missing += " connectingShaft_1_Pos";
    if (!connectingShaft_1_lookat) missing += " connectingShaft_1_lookat";
    // Empty references only cause a warning, since MoveShafts tests each one before using it.
    if (!missing.empty())
        engine::Log::Warning("Shovels: no" + missing + " on \"" + gameObject().name + "\"; those shafts stay put",
                             this);
}

void Shovels::Update() {
    if (!isActive) return;
    engine::Transform& t = transform();
    // Must be read before the turn, as the shafts need the change and not just the final tilt.
    const float z0 = Normalized(t.localEulerAngles().z);
    t.Rotate(engine::Vector3::forward(), speed * engine::Time::deltaTime() * static_cast<float>(dir),
             engine::Space::Self);
    const float z = engine::Mathf::Clamp(Normalized(t.localEulerAngles().z), minRotation_z, maxRotation_z);
    t.SetLocalEulerAngles({0, kYaw, z});
    // The tilt is read back after the clamp, so a shovel held at its limit reports no change and
    // shaft 2 stays still.
    MoveShafts(z0, Normalized(t.localEulerAngles().z));
}

void Shovels::MoveShafts(float z0, float z1) {
    if (connectingShaft_2) {
        const float x = connectingShaft_2->localEulerAngles().x;
        // A tilt from 4 to 5 degrees turns shaft 2 by -0.6. Because both tilts are normalised,
        // going from 359.5 to 0.5 counts as +1 and not -359.
        connectingShaft_2->SetLocalEulerAngles({x + (z1 - z0) * kShaftRatio, 0, 0});
    }
    if (!connectingShaft_1) return;
    // The position comes first because the aim depends on where the shaft stands.
    if (connectingShaft_1_Pos) connectingShaft_1->SetPosition(connectingShaft_1_Pos->position());
    if (connectingShaft_1_lookat) connectingShaft_1->LookAt(*connectingShaft_1_lookat);
}
