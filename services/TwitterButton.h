#pragma once
// Opens the publisher's Twitter page through the facade (analytics event first); its static
// OpenTwitter is also the main screen set's twitter button handler.
#include "engine/core/Core.h"

class TwitterButton : public engine::Component {
    ENGINE_COMPONENT(TwitterButton, engine::Component)

public:
    static void OpenTwitter();
    void OnPointerUp() { OpenTwitter(); }
};
