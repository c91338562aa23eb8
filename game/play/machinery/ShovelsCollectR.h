#pragma once
// A contact listener on the shovel whose handlers do nothing.
#include "engine/core/Core.h"

class ShovelsCollectR : public engine::Component {
    ENGINE_COMPONENT(ShovelsCollectR, engine::Component)

protected:
    void OnCollisionEnter(const engine::Collision&) override {}
    void OnCollisionStay(const engine::Collision&) override {}
    void OnCollisionExit(const engine::Collision&) override {}
};
