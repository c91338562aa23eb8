#pragma once
// A loose piece of rubbish (tag "Rubbish"). On its first frame it is pressed down harder than
// gravity alone and turns white; ShowColor01 and ShowColor02 blink it grey and white every 0.6 s
// once something starts them (nothing in the levels does).
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

class Rubbish : public engine::Component {
    ENGINE_COMPONENT(Rubbish, engine::Component)

public:
    engine::Ref<engine::MeshRenderer> mr;  // taken on the first frame

    static constexpr float kDownForce = -100;  // N, world y, on top of gravity
    static constexpr float kBlinkSeconds = 0.6f;

    void ShowColor01();  // grey, then ShowColor02
    void ShowColor02();  // white, then ShowColor01

protected:
    void Start() override;  // the extra down force, the renderer, white
};
