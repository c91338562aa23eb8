#pragma once
// A marker with no state and no behaviour; authoring tools look for objects carrying it.
#include "engine/core/Core.h"

class MultiplePrefabsManager : public engine::Component {
    ENGINE_COMPONENT(MultiplePrefabsManager, engine::Component)
};
