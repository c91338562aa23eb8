#pragma once
// Holds three scene references and does nothing with them.
#include "engine/core/Core.h"

class Caution : public engine::Component {
    ENGINE_COMPONENT(Caution, engine::Component)

public:
    engine::Ref<engine::SceneObject> light, dark, car;
};
