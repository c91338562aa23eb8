#pragma once
// Smoke: sets its emitter to 20 particles a second on the first frame.
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"

class Yan : public engine::Component {
    ENGINE_COMPONENT(Yan, engine::Component)

public:
    engine::Ref<engine::ParticleSystem> yan;

    static constexpr float kEmissionRate = 20;

protected:
    void Start() override;
};
