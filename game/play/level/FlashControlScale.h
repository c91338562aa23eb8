#pragma once
// Records its object's local scale on the first frame and does nothing else.
#include "engine/core/Core.h"

class FlashControlScale : public engine::Component {
    ENGINE_COMPONENT(FlashControlScale, engine::Component)

public:
    engine::Vector3 localScale;

protected:
    void Start() override;
};
