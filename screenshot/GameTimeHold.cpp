#include "screenshot/GameTimeHold.h"

#include "engine/core/Time.h"
#include "game/timescale/TimeFreezer.h"
#include "game/timescale/TimeManager.h"

namespace screenshot {

bool HoldGameTime(engine::SceneObject& owner) {
    auto freezer = owner.GetComponent<TimeFreezer>();
    if (!freezer) freezer = owner.AddComponent<TimeFreezer>();
    if (!freezer) return false;
    freezer->FreezeTime();
    // The service applies a new lock in its next frame; the game stops now.
    engine::Time::SetTimeScale(0);
    return true;
}

void ReleaseGameTime(engine::SceneObject& owner) {
    if (auto freezer = owner.GetComponent<TimeFreezer>()) freezer->UnFreezeTime();
    if (auto tm = TimeManager::UnSafeInstance(); tm && tm->lockTimeFreezeItemsCount() == 0)
        TimeManager::SetScale(tm->preTimeScale);
}

}  // namespace screenshot
