#pragma once
// A typewriter reveal: currentLength is tweened from startValue to endValue (looping, on
// unscaled time) and the text shows the first currentLength characters of tipInfo.
#include <string>

#include "engine/core/Core.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/Text.h"

class TextAnimation : public engine::Component {
    ENGINE_COMPONENT(TextAnimation, engine::Component)

public:
    float delay = 0;
    engine::Ref<engine::Text> item;
    std::string tipInfo;      // the full text
    float currentLength = 0;  // characters shown (the tweened value)
    float duration = 1;
    float startValue = 0, endValue = 0;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;

    void StartTween();
    void EndTween();
    // The text := the first trunc(currentLength) characters of tipInfo (0 .. its length).
    void Refresh();

protected:
    void Start() override { StartTween(); }
    void OnDestroy() override { EndTween(); }
};
