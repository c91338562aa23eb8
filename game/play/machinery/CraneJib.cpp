/*
 * Applies a direction command as a small turn each frame, then clamps the resulting angle and
 * writes it back.
 */
#include "game/play/machinery/CraneJib.h"

#include "game/play/machinery/Angles.h"

ENGINE_REGISTER(CraneJib) {
    t.Field("speed", &CraneJib::speed);
    t.Field("maxRotation_x", &CraneJib::maxRotation_x);
    t.Field("minRotation_x", &CraneJib::minRotation_x);
    t.Field("dir", &CraneJib::dir);
    t.Field("isActive", &CraneJib::isActive);
}

void CraneJib::Update() {
    if (!isActive) return;
    engine::Transform& t = transform();
    t.Rotate(engine::Vector3::right(), speed * engine::Time::deltaTime() * static_cast<float>(dir),
             engine::Space::Self);
    // Normalising must come before the clamp: one degree below zero reads as 359, which becomes -1
    // and clamps to 0, where a raw 359 would clamp to 10.
    const float x = engine::Mathf::Clamp(machinery::Normalized(t.localEulerAngles().x), minRotation_x, maxRotation_x);
    t.SetLocalEulerAngles({x, 0, 0});
}
