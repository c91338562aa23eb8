#pragma once
// Prepares a click sound on a button: its first frame adds an audio source with the clip, looping
// off. A press plays nothing; whoever wants the click plays the source.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"

class ButtonSound : public engine::Component, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(ButtonSound, engine::Component)

public:
    std::string click;                       // the clip (a cue name)
    engine::Ref<engine::AudioSource> source;  // made on the first frame

    void OnPointerDown(engine::PointerEventData&) override {}

protected:
    void Start() override;
};
