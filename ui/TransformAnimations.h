#pragma once
// Looping tweens of one property of a UI rectangle, started on the first frame and run until
// EndTween or destruction, on unscaled time: anchored position, local Euler angles, local scale.
#include "engine/core/Core.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/RectTransform.h"

class AnchorPositionAnimation : public engine::Component {
    ENGINE_COMPONENT(AnchorPositionAnimation, engine::Component)

public:
    float delay = 0;
    float duration = 1;
    engine::Ref<engine::RectTransform> item;
    engine::Vector3 startValue, endValue;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;

    void StartTween();  // kills item's tweens, snaps to startValue, tweens to endValue
    void EndTween();    // stops without completing

protected:
    void Start() override { StartTween(); }
    void OnDestroy() override { EndTween(); }
};

class RotationAnimation : public engine::Component {
    ENGINE_COMPONENT(RotationAnimation, engine::Component)

public:
    float delay = 0;
    float duration = 1;
    engine::Ref<engine::RectTransform> item;
    engine::Vector3 startValue, endValue;  // degrees
    engine::RotateMode rotateMode = engine::RotateMode::Fast;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;

    void StartTween();
    void EndTween();

protected:
    void Start() override { StartTween(); }
    void OnDestroy() override { EndTween(); }
};

class ScaleAnimation : public engine::Component {
    ENGINE_COMPONENT(ScaleAnimation, engine::Component)

public:
    float delay = 0;
    float duration = 1;
    engine::Ref<engine::RectTransform> item;
    engine::Vector3 startValue, endValue;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;

    void StartTween();
    void EndTween();

protected:
    void Start() override { StartTween(); }
    void OnDestroy() override { EndTween(); }
};
