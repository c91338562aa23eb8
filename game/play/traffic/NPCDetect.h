#pragma once
// Counts the colliders on layer "NPC" inside its trigger.
#include "engine/core/Core.h"

class NPCDetect : public engine::Component {
    ENGINE_COMPONENT(NPCDetect, engine::Component)

public:
    int hasNpc = 0;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
