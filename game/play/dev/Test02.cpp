/*
 * Blends the rotation toward facing the car each frame; at 0.02 s per frame the factor is 5 * 0.02
 * = 0.1.
 */
#include "game/play/dev/Test02.h"

#include "game/play/vehicle/Car.h"

ENGINE_REGISTER(Test02) {
    t.Field("car", &Test02::car);
    t.Field("aa", &Test02::aa);
    t.Field("ooo", &Test02::ooo);
}

using namespace engine;

void Test02::Update() {
    Quaternion wanted = Quaternion::LookRotation(car->transform().position() - transform().position(), Vector3::up());
    transform().SetRotation(Quaternion::Lerp(transform().rotation(), wanted, 5 * Time::deltaTime()));
}
