/*
 * Sets the emitter's rate once at start, or logs an error when no emitter is assigned.
 */
#include "game/play/level/Yan.h"

ENGINE_REGISTER(Yan) { t.Field("yan", &Yan::yan); }

void Yan::Start() {
    if (yan)
        yan->emissionRate = kEmissionRate;
    else
        engine::Log::Error("Yan: no particle system (yan)", this);
}
