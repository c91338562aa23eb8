/*
 * Start saves the object's initial position in aa, since Update then overwrites the position with
 * the car's.
 */
#include "game/play/dev/Test01.h"

#include "game/play/vehicle/Car.h"

ENGINE_REGISTER(Test01) {
    t.Field("obj", &Test01::obj);
    t.Field("car", &Test01::car);
    t.Field("aa", &Test01::aa);
}

void Test01::Start() { aa = transform().position(); }
void Test01::Update() { transform().SetPosition(car->transform().position()); }
