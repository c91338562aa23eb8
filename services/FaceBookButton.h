#pragma once
// Opens the publisher's Facebook page through the facade (analytics event first); its static
// OpenFacebook is also the main screen set's facebook button handler.
#include "engine/core/Core.h"

class FaceBookButton : public engine::Component {
    ENGINE_COMPONENT(FaceBookButton, engine::Component)

public:
    static void OpenFacebook();
    void OnPointerUp() { OpenFacebook(); }
};
