#pragma once
// A scrolling texture: every frame the material's texture offset moves by `speed` along its
// second coordinate and wraps to 0 at 1. The step is per frame, not per second.
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

class Test_truck : public engine::Component {
    ENGINE_COMPONENT(Test_truck, engine::Component)

public:
    engine::Ref<engine::MeshRenderer> aa;  // whose material scrolls (materials live on renderers)
    float speed = 1;                       // texture offset per frame
    engine::Vector2 materialOffset;        // the offset now applied

protected:
    void Start() override;   // offset (0, 0)
    void Update() override;  // step, wrap, apply
};
