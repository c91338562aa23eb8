#pragma once
// On the loader's own box: gives it the tag "CarBox" on its first frame, so that the river and
// the parking cubes treat the box like the vehicle.
#include "engine/core/Core.h"

class CollectRubbishes : public engine::Component {
    ENGINE_COMPONENT(CollectRubbishes, engine::Component)

public:
    static constexpr const char* kTag = "CarBox";

protected:
    void Start() override;
};
