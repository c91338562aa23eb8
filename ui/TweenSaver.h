#pragma once
// Holds a reference to a UITween; no behaviour.
#include "engine/core/Core.h"

class UITween;

class TweenSaver : public engine::Component {
    ENGINE_COMPONENT(TweenSaver, engine::Component)

public:
    engine::Ref<UITween> tween;
};
