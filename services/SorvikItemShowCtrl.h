#pragma once
// Shows its item only on some of the times it is created: after showCount[stage] hidden creations
// it shows once and moves to the next stage (the last one repeats). The counts are stored, so the
// schedule goes on across runs. Hiding is a zero local scale.
#include <string>
#include <vector>

#include "engine/core/Core.h"

class SorvikItemShowCtrl : public engine::Component {
    ENGINE_COMPONENT(SorvikItemShowCtrl, engine::Component)

public:
    float showChangce = 1;       // chance (0..1) that the schedule is consulted at all
    std::vector<int> showCount;  // per stage: hidden creations before it shows once
    std::string saveKey = "Ad";  // prefix of the stored saveKey + "Timse" and saveKey + "Index"

    // One creation's decision for a uniform draw in [0, 1].
    void ApplySchedule(float draw);

protected:
    void Awake() override;  // ApplySchedule with a draw of the seeded random source
};
