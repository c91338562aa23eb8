/*
 * Ties a freeze lock on the component's own object to its enabled state, when a flag or a keyword
 * in the scene name asks for it. The locks themselves live in TimeManager; nothing here remembers
 * whether one was taken, so enabling and disabling each make their own check.
 */
#include "game/timescale/TimeFreezer.h"

#include <algorithm>
#include <cctype>

#include "game/timescale/TimeManager.h"

ENGINE_REGISTER(TimeFreezer) {
    t.Field("alwaysFreeze", &TimeFreezer::alwaysFreeze);
    t.Field("alwaysUnFreeze", &TimeFreezer::alwaysUnFreeze);
    t.Field("freezeTimeSceneKeywords", &TimeFreezer::freezeTimeSceneKeywords);
    t.Method("FreezeTime", [](TimeFreezer& f) { f.FreezeTime(); });
    t.Method("UnFreezeTime", [](TimeFreezer& f) { f.UnFreezeTime(); });
    t.Method("CheckFreezeTime", &TimeFreezer::CheckFreezeTime);
    t.Method("CheckUnFreezeTime", &TimeFreezer::CheckUnFreezeTime);
}

namespace {
std::string Upper(std::string s) {
    // toupper is undefined for negative values, so bytes go in as unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
}  // namespace

void TimeFreezer::FreezeTime() { TimeManager::FreezeTime(gameObject()); }
void TimeFreezer::UnFreezeTime() { TimeManager::UnFreezeTime(gameObject()); }
void TimeFreezer::FreezeTime(engine::SceneObject& item) { TimeManager::FreezeTime(item); }
void TimeFreezer::UnFreezeTime(engine::SceneObject& item) { TimeManager::UnFreezeTime(item); }

void TimeFreezer::CheckFreezeTime() {
    if (alwaysFreeze || CheckSceneKeywords()) FreezeTime();
}

// alwaysFreeze plays no part here, and the keywords are tested against the scene active at this
// moment.
void TimeFreezer::CheckUnFreezeTime() {
    if (alwaysUnFreeze || CheckSceneKeywords()) UnFreezeTime();
}

// A keyword matches anywhere in the name: "level" fits "Level_03".
bool TimeFreezer::CheckSceneKeywords() const {
    if (freezeTimeSceneKeywords.empty()) return false;
    std::string scene = Upper(engine::Scenes::ActiveSceneName());
    for (auto& k : freezeTimeSceneKeywords)
        if (scene.find(Upper(k)) != std::string::npos) return true;
    return false;
}

void TimeFreezer::OnEnable() { CheckFreezeTime(); }
void TimeFreezer::OnDisable() { CheckUnFreezeTime(); }
