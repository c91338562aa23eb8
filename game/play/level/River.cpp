/*
 * Loses the level a second after the first matching entry; flag is never cleared here, so later
 * entries schedule nothing.
 */
#include "game/play/level/River.h"

#include "engine/physics/Collider.h"
#include "game/flow/MyGameManager.h"

ENGINE_REGISTER(River) {
    t.Field("flag", &River::flag);
    t.Method("ShowLose", &River::ShowLose);
}

void River::OnTriggerEnter(engine::Collider& other) {
    if (flag || !(other.CompareTag("Car") || other.CompareTag("CarBox"))) return;
    flag = true;
    Invoke("ShowLose", kLoseDelay);
}

void River::ShowLose() { MyGameManager::GetInstance()->LoseLevel(); }
