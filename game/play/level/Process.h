#pragma once
// The rubbish bar of the in-level screen: a clipped sprite whose height eases towards the
// collected fraction of the level's rubbish, blinking while it is nearly empty.
#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"

class Process : public engine::Component {
    ENGINE_COMPONENT(Process, engine::Component)

public:
    engine::Ref<engine::ClippedSprite> cs;   // the bar
    engine::Ref<engine::SpriteRenderer> sp;  // the sprite on this object; it blinks
    bool isShan = false;                     // the blink is running
    engine::Rect rect{0, 0, 1, 0};           // the clip rectangle being eased (height only)

    static constexpr float kBlinkAtOrBelow = 0.05f;
    static constexpr float kBlinkLegSeconds = 0.5f;

    // The collected fraction; 0 while the level has no rubbish target.
    static float CollectedFraction(int collected, int total);

protected:
    void Start() override;
    void Update() override;
};
