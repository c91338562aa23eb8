#pragma once
// The vehicle's engine sound: a looping cue attached to the vehicle, with the volume and pitch
// that Car ramps every frame. The audio toolkit plays cues by name and has no per-voice pitch,
// so volume and pitch live here, where tests and a mixer read them.
#include <string>

#include "engine/core/Core.h"

struct CarEngineSound {
    ENGINE_RECORD(CarEngineSound)
    std::string clip = "carEngine";  // cue name
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    bool isPlaying() const { return voice_ >= 0; }
    void Play(engine::Transform& on);
    void Stop();

private:
    int voice_ = -1;
};
