/*
 * Halts a rigid body by making it kinematic on the first frame of a stop, and restores its saved
 * motion on the first frame after it.
 */
#include "game/play/vehicle/physicStop.h"

#include "game/flow/GameData.h"

ENGINE_REGISTER(physicStop) {
    t.Field("saveVelocity", &physicStop::saveVelocity);
    t.Field("saveAngleVelocity", &physicStop::saveAngleVelocity);
    t.Field("hasSave", &physicStop::hasSave);
}

using namespace engine;

void physicStop::Update() {
    auto rb = GetComponent<Rigidbody>();
    // hasSave keeps the later frames of a stop from overwriting the saved motion.
    if (GameData::isStop && !hasSave) {
        saveVelocity = rb->velocity();
        saveAngleVelocity = rb->angularVelocity();
        rb->isKinematic = true;
        hasSave = true;
    } else if (!GameData::isStop && hasSave) {
        rb->isKinematic = false;
        rb->SetVelocity(saveVelocity);
        rb->SetAngularVelocity(saveAngleVelocity);
        hasSave = false;
    }
}
