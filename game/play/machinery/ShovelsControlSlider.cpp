/*
 * Converts a slider position into a shovel tilt approached at a limited rate, and moves the
 * connecting shafts by the same change. Start measures the range between the limits and sets the
 * slider from the present tilt; from then on the slider drives the shovel. Each frame writes
 * temp03 over the local z, so a tilt made by Shovels::Update isn't carried forward.
 */
#include "game/play/machinery/ShovelsControlSlider.h"

#include <cmath>

#include "game/play/machinery/Angles.h"

ENGINE_REGISTER(ShovelsControlSlider) {
    t.Field("shovels", &ShovelsControlSlider::shovels);
    t.Field("shovelsD_value", &ShovelsControlSlider::shovelsD_value);
    t.Field("shovelsControlTs", &ShovelsControlSlider::shovelsControlTs);
    t.Field("temp03", &ShovelsControlSlider::temp03);
}

using engine::Mathf;
using machinery::Normalized;

void ShovelsControlSlider::Start() {
    temp03 = 0;
    if (auto o = engine::SceneObject::FindWithTag("shovels")) shovels = o->GetComponent<Shovels>();
    shovelsControlTs = GetComponent<engine::SpriteSlider>();
    if (!shovels) {
        engine::Log::Error("ShovelsControlSlider: no Shovels on an object tagged \"shovels\"", this);
        return;
    }
    if (!shovelsControlTs) {
        engine::Log::Error("ShovelsControlSlider: no SpriteSlider on \"" + gameObject().name + "\"", this);
        return;
    }
    // The absolute value keeps the range positive even if the two limits are given in reverse.
    shovelsD_value = std::fabs(shovels->maxRotation_z - shovels->minRotation_z);
    if (shovelsD_value == 0) {
        // Equal limits leave no range to divide by: the slider starts at the bottom.
        engine::Log::Error("ShovelsControlSlider: the limits of \"" + shovels->gameObject().name +
                               "\" are equal; the slider starts at 0",
                           this);
        shovelsControlTs->SetValue(0);
        return;
    }
    // The angle as the engine reads it (0..360); the slider clamps what lies outside 0..1.
    const float z = shovels->transform().localEulerAngles().z;
    // With limits 20 and 100, a tilt of 60 gives |60 - 100| / 80 = 0.5; Update maps that back to
    // 100 - 80 x 0.5 = 60.
    shovelsControlTs->SetValue(std::fabs(z - shovels->maxRotation_z) / shovelsD_value);
}

void ShovelsControlSlider::Update() {
    if (!shovels || !shovelsControlTs) return;
    engine::Transform& t = shovels->transform();
    // Read before the new tilt is written, since MoveShafts needs the angle the shovel is leaving.
    const float z0 = Normalized(t.localEulerAngles().z);
    const float target = kTop - shovelsD_value * shovelsControlTs->value();
    // At 35 degrees per second a 0.02 s frame moves the tilt by at most 0.7 degrees, however far
    // the slider jumped.
    temp03 = Mathf::MoveTowards(temp03, target, kRate * engine::Time::deltaTime());
    const engine::Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, temp03});
    // Shovels::Update reports only its own turns, so the change made here has to be passed on
    // separately or shaft 2 would fall behind.
    shovels->MoveShafts(z0, Normalized(t.localEulerAngles().z));
}
