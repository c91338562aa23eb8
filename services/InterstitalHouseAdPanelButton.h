#pragma once
// The button that opens the house-ad panel; with the defaults it goes straight to the more-games
// list, since the panel has no preloaded picture.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"

class InterstitalHouseAdPanelButton : public engine::Component, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(InterstitalHouseAdPanelButton, engine::Component)

public:
    std::string analyticsKeyWord;
    bool showMoreGamesWhileNoReady = true;
    bool showPublisherPage = false;

    void OnPointerUp();  // InterstitalHouseAdPanel::Show with this button's settings, no close action
    void OnPointerUp(engine::PointerEventData&) override { OnPointerUp(); }
};
