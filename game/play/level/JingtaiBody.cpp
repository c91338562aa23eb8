/*
 * Plays a sound on contact and ends the level if EndsTheLevel accepts the other object.
 */
#include "game/play/level/JingtaiBody.h"

#include "engine/physics/PhysicsTypes.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/play/level/EndsTheLevel.h"

ENGINE_REGISTER(JingtaiBody) {}  // no scene fields, nothing called by name

void JingtaiBody::OnCollisionEnter(const engine::Collision& collision) {
    MySoundManager::GetInstance().PlaySound("carHit");
    // The sound comes before this test, so harmless contacts are heard too.
    if (!level_obstacles::EndsTheLevel(collision)) return;
    engine::Log::Info("lose", this);
    MyGameManager::GetInstance()->LoseLevel();
}
