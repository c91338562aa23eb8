/*
 * Converts a slider position into a jib angle that is approached at a limited rate. Start measures
 * the range between the limits and sets the slider from the jib's angle; Update then runs the
 * other way, from slider to jib. Each frame writes temp03 over the local x, so a turn made by
 * CraneJib::Update isn't carried forward.
 */
#include "game/play/machinery/CraneJibControlSlider.h"

#include <cmath>

ENGINE_REGISTER(CraneJibControlSlider) {
    t.Field("craneJib", &CraneJibControlSlider::craneJib);
    t.Field("craneJibD_value", &CraneJibControlSlider::craneJibD_value);
    t.Field("craneJibControlTs", &CraneJibControlSlider::craneJibControlTs);
    t.Field("temp03", &CraneJibControlSlider::temp03);
}

using engine::Mathf;

void CraneJibControlSlider::Start() {
    // The commanded angle starts at 0 and not at the jib's scene angle, so the first Update places
    // the jib one step from 0.
    temp03 = 0;
    if (auto o = engine::SceneObject::FindWithTag("cranejib")) craneJib = o->GetComponent<CraneJib>();
    craneJibControlTs = GetComponent<engine::SpriteSlider>();
    if (!craneJib) {
        engine::Log::Error("CraneJibControlSlider: no CraneJib on an object tagged \"cranejib\"", this);
        return;
    }
    if (!craneJibControlTs) {
        engine::Log::Error("CraneJibControlSlider: no SpriteSlider on \"" + gameObject().name + "\"", this);
        return;
    }
    // Taken once, so limits changed later don't alter the slider's range.
    craneJibD_value = std::fabs(craneJib->maxRotation_x - craneJib->minRotation_x);
    if (craneJibD_value == 0) {
        // Equal limits leave no range to divide by: the slider starts at the bottom.
        engine::Log::Error("CraneJibControlSlider: the limits of \"" + craneJib->gameObject().name +
                               "\" are equal; the slider starts at 0",
                           this);
        craneJibControlTs->SetValue(0);
        return;
    }
    // The angle as the engine reads it (0..360); the slider clamps what lies outside 0..1.
    const float x = craneJib->transform().localEulerAngles().x;
    // Slider 0 is the upper limit and 1 the lower: with limits 0 and 10, an angle of 4 gives |4 -
    // 10| / 10 = 0.6.
    craneJibControlTs->SetValue(std::fabs(x - craneJib->maxRotation_x) / craneJibD_value);
}

void CraneJibControlSlider::Update() {
    if (!craneJib || !craneJibControlTs) return;
    // With a range of 10 and the slider at 0.5 the target is 6.3 - 5 = 1.3 degrees.
    const float target = kTop - craneJibD_value * craneJibControlTs->value();
    temp03 = Mathf::MoveTowards(temp03, target, kRate * engine::Time::deltaTime());
    engine::Transform& t = craneJib->transform();
    const engine::Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({temp03, e.y, e.z});
}
