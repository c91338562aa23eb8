/*
 * Slides a texture by adding a fixed step to a stored offset each frame and copying it to one
 * renderer's material.
 */
#include "game/play/machinery/Test_truck.h"

ENGINE_REGISTER(Test_truck) {
    t.Field("aa", &Test_truck::aa);
    t.Field("speed", &Test_truck::speed);
    t.Field("materialOffset", &Test_truck::materialOffset);
}

void Test_truck::Start() {
    if (!aa) {
        engine::Log::Error("Test_truck: no material (aa) to scroll on \"" + gameObject().name + "\"", this);
        return;
    }
    aa->material.mainTextureOffset = engine::Vector2(0, 0);
}

void Test_truck::Update() {
    materialOffset.y += speed;
    // The overshoot is dropped, not carried over: at speed 0.3 the offset runs 0.3, 0.6, 0.9, then
    // 0.
    if (materialOffset.y >= 1) materialOffset.y = 0;
    if (aa) aa->material.mainTextureOffset = materialOffset;
}
