/*
 * Copies ooo's position to obj each frame; both references must be set.
 */
#include "game/play/dev/Test03.h"

#include "game/play/vehicle/Car.h"

ENGINE_REGISTER(Test03) {
    t.Field("car", &Test03::car);
    t.Field("ooo", &Test03::ooo);
    t.Field("obj", &Test03::obj);
}

void Test03::Update() { obj->transform().SetPosition(ooo->transform().position()); }
