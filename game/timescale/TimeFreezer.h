#pragma once
// Takes a freeze lock for its own scene object while it is enabled: always, or only in scenes
// whose name holds one of its keywords (compared without regard to case).
#include <string>
#include <vector>

#include "engine/core/Core.h"

class TimeFreezer : public engine::Component {
    ENGINE_COMPONENT(TimeFreezer, engine::Component)

public:
    bool alwaysFreeze = false;                         // take the lock whenever enabled
    bool alwaysUnFreeze = false;                       // release it whenever disabled
    std::vector<std::string> freezeTimeSceneKeywords;  // otherwise: only in scenes matching these

    void FreezeTime();    // unconditionally, for this object
    void UnFreezeTime();  // unconditionally; the more-games list calls this when it closes
    void FreezeTime(engine::SceneObject& item);
    void UnFreezeTime(engine::SceneObject& item);

    void CheckFreezeTime();    // alwaysFreeze or a matching keyword
    void CheckUnFreezeTime();  // alwaysUnFreeze or a matching keyword
    bool CheckSceneKeywords() const;

protected:
    void OnEnable() override;   // CheckFreezeTime
    void OnDisable() override;  // CheckUnFreezeTime
};
