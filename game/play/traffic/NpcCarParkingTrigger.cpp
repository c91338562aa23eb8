/*
 * Tests the root object of whatever enters the trigger and, when that root is the player's car,
 * sets a flag on the linked car.
 */
#include "game/play/traffic/NpcCarParkingTrigger.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/traffic/NpcCarAI.h"

ENGINE_REGISTER(NpcCarParkingTrigger) { t.Field("npcCar", &NpcCarParkingTrigger::npcCar); }

void NpcCarParkingTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& root = other.transform().root().gameObject();
    const int playerLayer = engine::Layers::NameToLayer("PlayerCar");
    engine::Log::Info("NpcCarParkingTrigger : - > " + std::to_string(root.layer) + "  -> root " + std::to_string(playerLayer),
                      this);
    // Both tests read the root, so a collider on a child of the car counts, while a Rigidbody
    // found only on a child does not.
    if (!root.GetComponent<engine::Rigidbody>() || root.layer != playerLayer) return;
    engine::Log::Info("Start Parking Npc Action ", this);
    if (npcCar)
        npcCar->iscanuse = true;
    else
        engine::Log::Warning("NpcCarParkingTrigger: no parking car (npcCar) to start", this);
}
