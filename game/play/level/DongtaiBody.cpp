/*
 * Filters each new collision through the shared EndsTheLevel test; a contact that passes plays the
 * hit sound, logs and then has the game manager lose the level.
 */
#include "game/play/level/DongtaiBody.h"

#include "engine/physics/PhysicsTypes.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/play/level/EndsTheLevel.h"

ENGINE_REGISTER(DongtaiBody) {}  // no scene fields, nothing called by name

void DongtaiBody::OnCollisionEnter(const engine::Collision& collision) {
    if (!level_obstacles::EndsTheLevel(collision)) return;
    MySoundManager::GetInstance().PlaySound("carHit_move");
    engine::Log::Info("lose", this);
    MyGameManager::GetInstance()->LoseLevel();
}
