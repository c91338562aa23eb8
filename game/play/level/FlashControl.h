#pragma once
// A frame blinker: the renderer is shown for half of every FlashSpeed frames and hidden for the
// other half.
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

class FlashControl : public engine::Component {
    ENGINE_COMPONENT(FlashControl, engine::Component)

public:
    int i = 5;            // frame counter
    int FlashSpeed = 10;  // frames per blink cycle

protected:
    void Update() override;
};
