#pragma once
// A moving obstacle of the level templates: touching it with the player vehicle, or with an
// object named "Carrier", loses the level.
#include "engine/core/Core.h"

class DongtaiBody : public engine::Component {
    ENGINE_COMPONENT(DongtaiBody, engine::Component)

protected:
    // "carHit_move" and the level lost on contact with the vehicle or the carrier.
    void OnCollisionEnter(const engine::Collision& collision) override;
};
