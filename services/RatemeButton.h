#pragma once
// A plain button that opens the game's rating page through the facade (which also keeps the
// rate-me prompt away from then on).
#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"

class RatemeButton : public engine::Component, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(RatemeButton, engine::Component)

public:
    static void ShowGameRatePage();
    void OnPointerUp(engine::PointerEventData&) override { ShowGameRatePage(); }
};
