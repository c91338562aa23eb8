#pragma once
// Late every frame: the primary pointer's movement since the last frame while the button is
// held, and the time since release up to 0.5 s. Nothing reads them.
#include "engine/core/Core.h"

class SliderTouch : public engine::Component {
    ENGINE_COMPONENT(SliderTouch, engine::Component)

public:
    static constexpr float kReleaseSeconds = 0.5f;

protected:
    void LateUpdate() override;

private:
    engine::Vector3 last_;
    engine::Vector3 moved_;
    float sinceRelease_ = kReleaseSeconds;
};
