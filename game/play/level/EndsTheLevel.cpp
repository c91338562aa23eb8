/*
 * Decides by tag or exact name; a collision without an object gives false.
 */
#include "game/play/level/EndsTheLevel.h"

#include "engine/physics/PhysicsTypes.h"

bool level_obstacles::EndsTheLevel(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject.get();
    return other && (other->CompareTag("Car") || other->name == "Carrier");
}
