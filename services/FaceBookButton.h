#pragma once
// Opens the publisher's Facebook page through the facade (analytics event first); its static
// OpenFacebook is also the main screen set's facebook button handler.
#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"

class FaceBookButton : public engine::Component, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(FaceBookButton, engine::Component)

public:
    static void OpenFacebook();
    void OnPointerUp() { OpenFacebook(); }
    void OnPointerUp(engine::PointerEventData&) override { OpenFacebook(); }
};
