#pragma once
// A blinking prop: its material switches between dark grey and red every 0.6 s, endlessly.
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

class Shan : public engine::Component {
    ENGINE_COMPONENT(Shan, engine::Component)

public:
    engine::Ref<engine::MeshRenderer> mr;
    engine::Color color;  // the dark grey

    static constexpr float kSwitchSeconds = 0.6f;

    void ShowColor01();  // red
    void ShowColor02();  // grey

protected:
    void Start() override;
};
