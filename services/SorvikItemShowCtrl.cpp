/*
 * Decides once, on Awake, whether an item stays visible: first by a random draw, then by a count
 * and a stage kept in Prefs. Items with the same saveKey share both numbers, so they advance one
 * common schedule.
 */
#include "services/SorvikItemShowCtrl.h"

#include "engine/store/Prefs.h"

ENGINE_REGISTER(SorvikItemShowCtrl) {
    t.Field("showChangce", &SorvikItemShowCtrl::showChangce);
    t.Field("showCount", &SorvikItemShowCtrl::showCount);
    t.Field("saveKey", &SorvikItemShowCtrl::saveKey);
}

void SorvikItemShowCtrl::Awake() { ApplySchedule(engine::Random::value()); }

void SorvikItemShowCtrl::ApplySchedule(float draw) {
    auto hide = [this] { transform().SetLocalScale(engine::Vector3::zero()); };
    // A draw above the chance hides the item before the stored count is read, so that creation
    // does not move the schedule on.
    if (draw > showChangce) {
        hide();
        return;
    }
    if (showCount.empty()) return;
    const std::string countKey = saveKey + "Timse";
    const std::string stageKey = saveKey + "Index";
    const int count = engine::Prefs::GetInt(countKey, 0);
    int stage = engine::Prefs::GetInt(stageKey, 0);
    const int last = static_cast<int>(showCount.size()) - 1;
    if (stage < 0 || stage > last) {
        // The scene's list was shortened in a later version: go on with its last stage.
        engine::Log::Warning(gameObject().name + ": stored stage " + std::to_string(stage) + " under \"" + stageKey +
                                 "\" is outside the " + std::to_string(showCount.size()) +
                                 " stages of showCount; using stage " + std::to_string(last),
                             this);
        stage = last;
        engine::Prefs::SetInt(stageKey, stage);
    }
    // With showCount {2, 3} and every draw passing, two creations are hidden and the third shows;
    // then three are hidden and one shows, repeatedly.
    if (count >= showCount[static_cast<size_t>(stage)]) {
        engine::Prefs::SetInt(countKey, 0);
        if (stage + 1 < static_cast<int>(showCount.size())) engine::Prefs::SetInt(stageKey, stage + 1);
        return;
    }
    engine::Prefs::SetInt(countKey, count + 1);
    hide();
}
