#pragma once
// Colour animations of a UI graphic: ColorAnimation tweens a value (looping, unscaled) and
// colours the graphic from a gradient at that value; ColorImageAnimation steps through a list
// of colours at a fixed interval of unscaled time.
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Gradient.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/Graphic.h"

class ColorAnimation : public engine::Component {
    ENGINE_COMPONENT(ColorAnimation, engine::Component)

public:
    float delay = 0;
    float duration = 1;
    engine::Ref<engine::Graphic> item;
    float currentValue = 0;
    float startValue = 0, endValue = 0;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::Gradient colorGradient;

    // Restarts from startValue; callers outside the kit restart it on demand.
    void StartTween();
    // Stops the tween. Destroying the component does not: the graphic keeps its animation.
    void EndTween();
    void Refresh();  // item's colour := the gradient at currentValue

protected:
    void Start() override { StartTween(); }
};

class ColorImageAnimation : public engine::Component {
    ENGINE_COMPONENT(ColorImageAnimation, engine::Component)

public:
    engine::Ref<engine::Graphic> item;
    float timeInterval = 1;      // s between colours
    float timeIntervalLeft = 0;  // s until the next colour
    int nowColorIndex = -1;      // -1: before the first colour
    std::vector<engine::Color> colors;

protected:
    void Start() override { timeIntervalLeft = 0; }
    void Update() override;
};
