#pragma once
// A component with a sprite field and no behaviour.
#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"

class SetEnglishVersion : public engine::Component {
    ENGINE_COMPONENT(SetEnglishVersion, engine::Component)

public:
    engine::Sprite sprite;
};
