#pragma once
// A loading widget: a small car drives along its own x axis over a growing stripe until it
// reaches x = 0.93 (scaled time); the dots animation plays meanwhile.
#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteAnimator.h"
#include "engine/sprite2d/SpriteRenderer.h"

class LoadingWidgetControl : public engine::Component {
    ENGINE_COMPONENT(LoadingWidgetControl, engine::Component)

public:
    engine::Ref<engine::SpriteRenderer> car;
    engine::Ref<engine::SpriteRenderer> LoadingStripe;
    engine::Ref<engine::SpriteAnimator> animation1;
    float scaleX = 0.05f;  // the stripe's x scale

    static constexpr float kEndX = 0.93f;  // the car stops here (local x)
    static constexpr float kCarSpeed = 2;  // units per second
    static constexpr float kStripeSpeed = 1.01f;
    static constexpr float kStripeGrowth = 0.82249993f;  // x scale per second
    static constexpr float kStripeStartX = -1.18f;

protected:
    void Start() override;
    void Update() override;
};
