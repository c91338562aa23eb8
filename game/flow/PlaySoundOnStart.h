#pragma once
// Plays one cue, attached to its own transform, when it first runs; ignores the sound switch.
#include <string>

#include "engine/core/Core.h"

class PlaySoundOnStart : public engine::Component {
    ENGINE_COMPONENT(PlaySoundOnStart, engine::Component)

public:
    std::string audioID;  // the cue; nothing plays when empty

protected:
    void Start() override;
};
