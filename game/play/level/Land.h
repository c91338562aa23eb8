#pragma once
// A road marker that fades away (0.8 s) and goes when the sweeper's "detection" collider first
// passes over it.
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

class Land : public engine::Component {
    ENGINE_COMPONENT(Land, engine::Component)

public:
    engine::Ref<engine::MeshRenderer> mr;
    engine::Color _color;
    bool flag = false;  // the fade has started

    static constexpr float kFadeSeconds = 0.8f;

protected:
    void Start() override;  // white, cached
    void OnTriggerEnter(engine::Collider& other) override;
};
