#pragma once
// A static obstacle of the level templates: touching it with the player vehicle, or with an
// object named "Carrier", loses the level.
#include "engine/core/Core.h"

class JingtaiBody : public engine::Component {
    ENGINE_COMPONENT(JingtaiBody, engine::Component)

protected:
    // "carHit" on any contact; the vehicle or the carrier also loses the level.
    void OnCollisionEnter(const engine::Collision& collision) override;
};
