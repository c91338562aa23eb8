#pragma once
// In a parking level: starts its parking car when the player's car (a body on layer
// "PlayerCar") enters the trigger.
#include "engine/core/Core.h"

class NpcCarAI;

class NpcCarParkingTrigger : public engine::Component {
    ENGINE_COMPONENT(NpcCarParkingTrigger, engine::Component)

public:
    engine::Ref<NpcCarAI> npcCar;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
