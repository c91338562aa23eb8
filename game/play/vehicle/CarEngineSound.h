#pragma once
// The vehicle's engine sound: a looping source on the vehicle (it ends with it). Car ramps the
// volume and pitch every frame and hands them to the playing sound with Apply; the mixer's pitch
// plays the hum faster as the revs rise.
#include <string>

#include "engine/core/Core.h"

struct CarEngineSound {
    ENGINE_RECORD(CarEngineSound)
    std::string clip = "carEngine";  // cue name
    float volume = 1;
    float pitch = 1;
    bool loop = false;  // without it the sound plays once

    bool isPlaying() const;
    void Play(engine::Transform& on);  // with the volume and pitch in force
    void Apply();                      // the current volume and pitch reach the playing sound
    void Stop();

private:
    int voice_ = -1;
};
