#pragma once
// Linkage: moves the object aa onto the world position of the object bb every frame.
#include "engine/core/Core.h"

class ConnectingShaft_2 : public engine::Component {
    ENGINE_COMPONENT(ConnectingShaft_2, engine::Component)

public:
    engine::Ref<engine::SceneObject> aa;  // moved
    engine::Ref<engine::SceneObject> bb;  // where to

protected:
    void Update() override;
};
