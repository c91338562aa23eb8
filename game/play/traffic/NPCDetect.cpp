/*
 * Adds one to hasNpc on entry and takes one off on exit, with the same layer test on both sides,
 * so other colliders leave the count alone.
 */
#include "game/play/traffic/NPCDetect.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER(NPCDetect) { t.Field("hasNpc", &NPCDetect::hasNpc); }

namespace {
bool OnNpcLayer(const engine::Collider& c) { return c.gameObject().layer == engine::Layers::NameToLayer("NPC"); }
}  // namespace

void NPCDetect::OnTriggerEnter(engine::Collider& other) {
    if (OnNpcLayer(other)) ++hasNpc;
}

void NPCDetect::OnTriggerExit(engine::Collider& other) {
    if (OnNpcLayer(other)) --hasNpc;
}
