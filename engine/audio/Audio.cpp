/*
 * Passes the toolkit's static calls on to the engine's AudioSystem, which holds the state. The
 * play calls fill in an AudioPlay and give it to Request, which clamps and records it and returns
 * its id; that id goes back in through SetVolume, SetPitch or StopSound. Other calls go to the
 * system's methods, its fields or its mixer.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
// Looked up on every call, so no reference is kept here past the engine it came from.
AudioSystem& Sys() { return RequireSystem<AudioSystem>("audio toolkit"); }
}  // namespace

int Audio::PlayMusic(const std::string& cue, float volume, float delay, float startTime) {
    AudioPlay p;
    p.cue = cue;
    p.music = true;
    p.volume = volume;
    p.delay = delay;
    p.startTime = startTime;
    return Sys().Request(std::move(p), nullptr);
}

void Audio::StopMusic() { Sys().StopMusic(); }
// The name is set when a track begins, so music still waiting for its delay does not show here.
std::string Audio::CurrentMusic() { return Sys().music; }
bool Audio::IsMusicPlaying() { return !Sys().music.empty(); }

int Audio::PlaySound(const std::string& cue, float volume, float delay, float startTime, float pitch) {
    AudioPlay p;
    p.cue = cue;
    p.volume = volume;
    p.delay = delay;
    p.startTime = startTime;
    p.pitch = pitch;
    return Sys().Request(std::move(p), nullptr);
}

int Audio::PlaySoundAttached(const std::string& cue, Transform& follow, float volume, float delay, float startTime,
                             float pitch) {
    AudioPlay p;
    p.cue = cue;
    p.volume = volume;
    p.delay = delay;
    p.startTime = startTime;
    p.pitch = pitch;
    return Sys().Request(std::move(p), &follow);
}

int Audio::PlayLoop(const std::string& cue, Transform& owner, float volume, float pitch) {
    AudioPlay p;
    p.cue = cue;
    p.volume = volume;
    p.pitch = pitch;
    // With loop set, Request does not mark the play as attached: the owner ends the sound when it
    // goes but does not fade it.
    p.loop = true;
    return Sys().Request(std::move(p), &owner);
}

void Audio::SetVolume(int id, float volume) { Sys().SetVolume(id, volume); }
void Audio::SetPitch(int id, float pitch) { Sys().SetPitch(id, pitch); }
bool Audio::IsPlaying(int id) { return Sys().IsPlaying(id); }
void Audio::StopSound(int id) { Sys().StopSound(id); }
void Audio::StopAllSounds() { Sys().StopAllSounds(); }
std::vector<AudioVoice> Audio::ActiveVoices() { return Sys().voices; }
// Begin reads this when a cue starts, so one already sounding keeps its end; a negative length
// counts as 0.
void Audio::SetCueLength(const std::string& cue, float seconds) { Sys().cueLengths[cue] = std::max(0.0f, seconds); }

void Audio::SetMuted(AudioBus bus, bool muted) { Sys().mixer.SetMuted(bus, muted); }
bool Audio::IsMuted(AudioBus bus) { return Sys().mixer.IsMuted(bus); }

// This is the live list: a later request may move its entries, so do not hold on to references
// into it.
const std::vector<AudioPlay>& Audio::History() { return Sys().history; }

int Audio::CountPlayed(std::string_view cue) {
    int n = 0;
    for (auto& p : Sys().history)
        if (p.cue == cue && p.startedAt >= 0) ++n;
    return n;
}

int Audio::MusicStopCount() { return Sys().musicStops; }

int Audio::SampleRate() { return Sys().mixer.sampleRate(); }
void Audio::Mix(float* out, int frames) { Sys().mixer.Render(out, frames); }
void Audio::StartCapture() { Sys().StartCapture(); }
void Audio::StopCapture() { Sys().StopCapture(); }
const AudioCapture& Audio::Capture() { return Sys().capture; }

}  // namespace engine
