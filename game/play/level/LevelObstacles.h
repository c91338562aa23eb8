#pragma once
// Obstacles of the level templates. Touching a static obstacle (JingtaiBody) or a moving one
// (DongtaiBody) with the player vehicle, or with an object named "Carrier", loses the level.
// HitOther only writes "lose" on every contact and has no effect.
#include "engine/core/Core.h"

namespace level_obstacles {
// The vehicle (tagged "Car") or the loader's carrier (named "Carrier").
bool EndsTheLevel(const engine::Collision& collision);
}  // namespace level_obstacles

class JingtaiBody : public engine::Component {
    ENGINE_COMPONENT(JingtaiBody, engine::Component)

protected:
    // "carHit" on any contact; the vehicle or the carrier also loses the level.
    void OnCollisionEnter(const engine::Collision& collision) override;
};

class DongtaiBody : public engine::Component {
    ENGINE_COMPONENT(DongtaiBody, engine::Component)

protected:
    // "carHit_move" and the level lost on contact with the vehicle or the carrier.
    void OnCollisionEnter(const engine::Collision& collision) override;
};

class HitOther : public engine::Component {
    ENGINE_COMPONENT(HitOther, engine::Component)

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
