#pragma once
// The audio toolkit: one music channel (a new track replaces the one playing, and loops), sound
// cues by name (volume, delay, start time, pitch), cues attached to a transform (they follow it
// and fade with its distance from the listener, the object tagged "MainCamera"), and looping
// sources on an object whose volume and pitch change while they play (a vehicle's engine).
//
// A cue's sound is the file <assets>/sounds/<cue>.wav. A name without one is reported once in the
// log and is silent, though it still counts as played. Every request is recorded, so tests and
// the headless run read what was played, when, and what is playing. The mix (the Mixer behind
// the toolkit) is consumed either by an output device through Mix, or, in a headless run or a
// test, by the offline capture that mixes each frame's duration as the frame ends.
//
// Delays and cue lengths run on unscaled time, so sound goes on while the game is paused. A cue
// plays for its sound's length (SetCueLength overrides it; kDefaultCueLength without a sound);
// music and looping sources play until they are stopped or replaced.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Core.h"

namespace engine {

struct AudioSettings {
    int sampleRate = 44100;
    std::string soundsFolder = "sounds";  // under the assets root
    float minDistance = 5;                // metres: attached cues this close play at their full volume
    float maxDistance = 100;              // metres: beyond this they are silent; between, volume × min/distance
};

// One play request, as the toolkit received it.
struct AudioPlay {
    int id = 0;
    std::string cue;
    bool music = false;      // asked for on the music channel
    float volume = 1;        // 0..1
    float delay = 0;         // seconds of unscaled time before it starts
    float startTime = 0;     // seconds into the track
    float pitch = 1;         // playback rate
    bool attached = false;   // follows a transform and fades with distance
    bool loop = false;       // a looping source
    double requestedAt = 0;  // unscaled time of the request
    double startedAt = -1;   // unscaled time it began; -1 while waiting or when cancelled
    int requestFrame = 0;
};

// A cue or looping source that is sounding now.
struct AudioVoice {
    int id = 0;
    std::string cue;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool attached = false;  // fades with its distance from the listener
    Vector3 position;       // world position; follows the transform when attached
    Ref<Transform> follow;  // attached cues and looping sources: ends when it goes
    double endsAt = 0;      // unscaled time
};

// The mix of a headless run or a test, from StartCapture on: interleaved stereo at sampleRate.
struct AudioCapture {
    static constexpr int kChannels = Mixer::kChannels;
    int sampleRate = 0;
    double startTime = -1;                  // unscaled time of the first captured frame; -1 before it
    std::vector<float> mix, music, sounds;  // everything, and each bus on its own

    size_t frames() const { return mix.size() / kChannels; }
    // The capture frame that sounded at this unscaled time. A cue asked for during a frame begins
    // at that frame's time; one asked for between frames, with the next frame.
    size_t FrameAt(double unscaledTime) const;
};

class Audio {
public:
    static constexpr float kDefaultCueLength = 1.0f;

    // Music channel.
    static int PlayMusic(const std::string& cue, float volume = 1, float delay = 0, float startTime = 0);
    static void StopMusic();            // also drops music that is still waiting for its delay
    static std::string CurrentMusic();  // "" when the channel is silent
    static bool IsMusicPlaying();

    // Sound cues; the result identifies the cue for StopSound, SetVolume and SetPitch.
    static int PlaySound(const std::string& cue, float volume = 1, float delay = 0, float startTime = 0,
                         float pitch = 1);
    static int PlaySoundAttached(const std::string& cue, Transform& follow, float volume = 1, float delay = 0,
                                 float startTime = 0, float pitch = 1);
    // A looping source on an object: heard everywhere alike (not faded by distance), it plays
    // until stopped or until the object goes.
    static int PlayLoop(const std::string& cue, Transform& owner, float volume = 1, float pitch = 1);
    static void SetVolume(int id, float volume);  // a playing cue or source, 0..1
    static void SetPitch(int id, float pitch);
    static bool IsPlaying(int id);  // sounding now (not waiting for its delay)
    static void StopSound(int id);
    static void StopAllSounds();
    static std::vector<AudioVoice> ActiveVoices();

    static void SetCueLength(const std::string& cue, float seconds);

    // Bus switches: a muted bus is silent at once; what plays on it goes on unheard.
    static void SetMuted(AudioBus bus, bool muted);
    static bool IsMuted(AudioBus bus);

    // What was played (every request, in order), and how often the music channel was stopped.
    static const std::vector<AudioPlay>& History();
    static int CountPlayed(std::string_view cue);  // requests that started
    static int MusicStopCount();

    // The mix. An output device takes the next frames with Mix (main thread); a headless run or
    // a test captures it instead (one or the other: both advance the same voices).
    static int SampleRate();
    static void Mix(float* out, int frames);
    static void StartCapture();  // from the next frame on; clears an earlier capture
    static void StopCapture();
    static const AudioCapture& Capture();
};

}  // namespace engine
