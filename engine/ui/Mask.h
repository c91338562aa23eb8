#pragma once
// Clipping: pointer hits (and, for a renderer, drawing) below a mask are limited to its
// rectangle. Mask also has a graphic of its own that may be hidden; RectMask2D clips only.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
    ENGINE_COMPONENT(Mask, Component)

public:
    bool showMaskGraphic = true;
};

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D, Component)
};

}  // namespace engine
