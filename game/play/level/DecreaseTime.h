#pragma once
// The penalty popup of the countdown: rises one unit in 0.5 s while its text fades to
// transparent red in 1 s of real time, then removes itself.
#include "engine/core/Core.h"

class DecreaseTime : public engine::Component {
    ENGINE_COMPONENT(DecreaseTime, engine::Component)

public:
    static constexpr float kRise = 1.0f;         // units, relative
    static constexpr float kRiseSeconds = 0.5f;  // scaled time
    static constexpr float kFadeSeconds = 1.0f;  // unscaled time

protected:
    void Start() override;
};
