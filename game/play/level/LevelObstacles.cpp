/*
 * Handles contacts with the level's obstacles. One shared test decides whether the other object
 * ends the level, and the handlers report the loss to MyGameManager.
 */
#include "game/play/level/LevelObstacles.h"

#include "engine/physics/PhysicsTypes.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"

ENGINE_REGISTER(JingtaiBody) {}
ENGINE_REGISTER(DongtaiBody) {}
ENGINE_REGISTER(HitOther) {}

bool level_obstacles::EndsTheLevel(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject.get();
    // A contact without an object counts as harmless. The vehicle is known by its tag, the carrier
    // by its exact name.
    return other && (other->CompareTag("Car") || other->name == "Carrier");
}

void JingtaiBody::OnCollisionEnter(const engine::Collision& collision) {
    MySoundManager::GetInstance().PlaySound("carHit");
    if (!level_obstacles::EndsTheLevel(collision)) return;
    engine::Log::Info("lose", this);
    MyGameManager::GetInstance()->LoseLevel();
}

void DongtaiBody::OnCollisionEnter(const engine::Collision& collision) {
    // Unlike the static obstacle, this one tests first, so other contacts make no sound.
    if (!level_obstacles::EndsTheLevel(collision)) return;
    MySoundManager::GetInstance().PlaySound("carHit_move");
    engine::Log::Info("lose", this);
    MyGameManager::GetInstance()->LoseLevel();
}

void HitOther::OnCollisionEnter(const engine::Collision&) { engine::Log::Info("lose", this); }
