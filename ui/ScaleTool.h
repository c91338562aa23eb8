#pragma once
// A scale pulse on its own object with the property-tween facade: from the present scale to
// targetScale over durationTime, on unscaled time, looping (by default back and forth), after a
// delay or, with isRandom, an endless pulse after a random 1..3 s delay.
#include "engine/core/Core.h"
#include "engine/tween/PropTween.h"

class ScaleTool : public engine::Component {
    ENGINE_COMPONENT(ScaleTool, engine::Component)

public:
    bool isLoop = true;
    engine::PropLoopType loopType = engine::PropLoopType::Yoyo;
    engine::Ease easeType = engine::Ease::Linear;
    engine::Vector3 targetScale{1.05f, 0.95f, 1};
    float durationTime = 0.8f;  // s
    float dalayTime = 0;        // s
    bool isRandom = false;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Transform> mTransform;
};
