#pragma once
// Opens the publisher's Twitter page through the facade (analytics event first); its static
// OpenTwitter is also the main screen set's twitter button handler.
#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"

class TwitterButton : public engine::Component, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(TwitterButton, engine::Component)

public:
    static void OpenTwitter();
    void OnPointerUp() { OpenTwitter(); }
    void OnPointerUp(engine::PointerEventData&) override { OpenTwitter(); }
};
