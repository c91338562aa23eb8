/*
 * Sweeps a yaw back and forth by frame time, turning round at either end.
 */
#include "game/play/machinery/AutoLan.h"

ENGINE_REGISTER(AutoLan) {
    t.Field("angle", &AutoLan::angle);
    t.Field("dir", &AutoLan::dir);
    t.Field("speed", &AutoLan::speed);
}

void AutoLan::Start() { angle = static_cast<float>(engine::Random::Range(220, 300)); }

void AutoLan::Update() {
    transform().SetLocalRotation(engine::Quaternion::Euler(0, angle, 0));
    // With speed 20 and a 0.02 s frame a step is 0.4 degrees: 300.3 is shown, pulled back to 300,
    // and leaves as 299.6.
    if (angle < kLow) {
        angle = kLow;
        dir = 1;
    } else if (angle > kHigh) {
        angle = kHigh;
        dir = -1;
    }
    angle += speed * static_cast<float>(dir) * engine::Time::deltaTime();
}
