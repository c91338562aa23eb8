#pragma once
// On the player vehicle's body: a hit on anything but the ground or rubbish plays "carHit" and
// costs the countdown's penalty, at most once a second. Nothing once the level is won.
#include "engine/core/Core.h"

class HitOther02 : public engine::Component {
    ENGINE_COMPONENT(HitOther02, engine::Component)

public:
    bool isHit = false;  // a penalty was given less than 1 s ago
    static constexpr float kRestSeconds = 1.0f;

    void ActiveHit();  // arms the penalty again

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
