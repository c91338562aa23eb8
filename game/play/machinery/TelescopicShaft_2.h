#pragma once
// Linkage: the shovel's ram. Every frame it takes its anchor's world position, aims at its
// target and then turns by `offset` about its own axes (the mesh's rest pose).
#include "engine/core/Core.h"

class TelescopicShaft_2 : public engine::Component {
    ENGINE_COMPONENT(TelescopicShaft_2, engine::Component)

public:
    engine::Ref<engine::Transform> postion;       // the anchor
    engine::Ref<engine::Transform> lookatTarget;  // what it aims at
    engine::Vector3 offset;                       // Euler degrees applied after aiming

protected:
    void Update() override;
};
