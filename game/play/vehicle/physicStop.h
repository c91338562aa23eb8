#pragma once
// Freezes the rigid body on its object while GameData::isStop holds, and gives its motion back.
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

class physicStop : public engine::Component {
    ENGINE_COMPONENT(physicStop, engine::Component)
public:
    engine::Vector3 saveVelocity;
    engine::Vector3 saveAngleVelocity;
    bool hasSave = false;

protected:
    void Update() override;
};
