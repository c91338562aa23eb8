/*
 * Covers a dt share of the remaining distance each frame, 2% at 0.02 s, while aa climbs by one per
 * second.
 */
#include "game/play/dev/Test04_v2.h"

ENGINE_REGISTER(Test04_v2) {
    t.Field("target", &Test04_v2::target);
    t.Field("aa", &Test04_v2::aa);
}

using namespace engine;

void Test04_v2::Update() {
    float dt = Time::deltaTime();
    transform().SetPosition(Vector3::Lerp(transform().position(), target->transform().position(), dt));
    aa = Mathf::MoveTowards(aa, 100.0f, dt);
}
