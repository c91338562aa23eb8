#pragma once
// The audio toolkit: one music channel (a new track replaces the one playing) and sound cues by
// name, optionally attached to a transform that they follow. Playback is recorded instead of
// mixed, so tests (and the headless run) read what was played, when, and what is playing.
//
// Cue names are not checked against a cue table: every name plays. Delays and cue lengths run on
// unscaled time, so sound keeps going while the game is paused. A cue plays for its length
// (SetCueLength; kDefaultCueLength when none is set); music plays until it is stopped or replaced.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"

namespace engine {

// One play request, as the toolkit received it.
struct AudioPlay {
    int id = 0;
    std::string cue;
    bool music = false;       // asked for on the music channel
    float volume = 1;         // 0..1
    float delay = 0;          // seconds of unscaled time before it starts
    float startTime = 0;      // seconds into the track
    bool attached = false;    // follows a transform
    double requestedAt = 0;   // unscaled time of the request
    double startedAt = -1;    // unscaled time it began; -1 while waiting or when cancelled
    int requestFrame = 0;
};

// A cue that is sounding now.
struct AudioVoice {
    int id = 0;
    std::string cue;
    float volume = 1;
    Vector3 position;                // world position; follows the transform when attached
    Ref<Transform> follow;           // empty for unattached cues
    double endsAt = 0;               // unscaled time
};

class Audio {
public:
    static constexpr float kDefaultCueLength = 1.0f;

    // Music channel.
    static int PlayMusic(const std::string& cue, float volume = 1, float delay = 0, float startTime = 0);
    static void StopMusic();              // also drops music that is still waiting for its delay
    static std::string CurrentMusic();    // "" when the channel is silent
    static bool IsMusicPlaying();

    // Sound cues; the result identifies the cue for StopSound.
    static int PlaySound(const std::string& cue, float volume = 1, float delay = 0);
    static int PlaySoundAttached(const std::string& cue, Transform& follow, float volume = 1, float delay = 0);
    static void StopSound(int id);
    static void StopAllSounds();
    static std::vector<AudioVoice> ActiveVoices();

    static void SetCueLength(const std::string& cue, float seconds);

    // What was played (every request, in order), and how often the music channel was stopped.
    static const std::vector<AudioPlay>& History();
    static int CountPlayed(std::string_view cue);  // requests that started
    static int MusicStopCount();
};

}  // namespace engine
