/*
 * Turns collisions of its object into time penalties, passing them through UI_Game::instance to
 * the countdown. isHit closes the gate after a hit, and a delayed ActiveHit opens it again.
 */
#include "game/play/level/HitOther02.h"

#include "engine/physics/PhysicsTypes.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/play/level/GameTime.h"
#include "game/play/level/UI_Game.h"

ENGINE_REGISTER(HitOther02) {
    t.Field("isHit", &HitOther02::isHit);
    t.Method("ActiveHit", &HitOther02::ActiveHit);
}

void HitOther02::OnCollisionEnter(const engine::Collision& collision) {
    if (MyGameManager::GetInstance()->isWin || isHit) return;
    if (collision.gameObject &&
        (collision.gameObject->CompareTag("Ground") || collision.gameObject->CompareTag("Rubbish")))
        return;
    MySoundManager::GetInstance().PlaySound("carHit");
    if (auto screen = UI_Game::instance; screen && screen->gameTime)
        screen->gameTime->DecreaseTime();
    else
        engine::Log::Warning("HitOther02: no countdown on the in-level screen to take the penalty", this);
    // Contacts during the rest return early, so they neither cost time nor prolong the rest.
    isHit = true;
    Invoke("ActiveHit", kRestSeconds);
}

void HitOther02::ActiveHit() { isHit = false; }
