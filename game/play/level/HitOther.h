#pragma once
// An obstacle of the level templates that only writes "lose" on every contact and has no effect.
#include "engine/core/Core.h"

class HitOther : public engine::Component {
    ENGINE_COMPONENT(HitOther, engine::Component)

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
