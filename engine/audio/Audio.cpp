#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
AudioSystem& Sys() {
    auto* s = Engine::Get().GetSystem<AudioSystem>();
    if (!s) throw std::logic_error("the audio toolkit is not part of this engine");
    return *s;
}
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
std::string Audio::CurrentMusic() { return Sys().music; }
bool Audio::IsMusicPlaying() { return !Sys().music.empty(); }

int Audio::PlaySound(const std::string& cue, float volume, float delay) {
    AudioPlay p;
    p.cue = cue;
    p.volume = volume;
    p.delay = delay;
    return Sys().Request(std::move(p), nullptr);
}

int Audio::PlaySoundAttached(const std::string& cue, Transform& follow, float volume, float delay) {
    AudioPlay p;
    p.cue = cue;
    p.volume = volume;
    p.delay = delay;
    return Sys().Request(std::move(p), &follow);
}

void Audio::StopSound(int id) { Sys().StopSound(id); }
void Audio::StopAllSounds() { Sys().StopAllSounds(); }
std::vector<AudioVoice> Audio::ActiveVoices() { return Sys().voices; }
void Audio::SetCueLength(const std::string& cue, float seconds) { Sys().cueLengths[cue] = std::max(0.0f, seconds); }

const std::vector<AudioPlay>& Audio::History() { return Sys().history; }

int Audio::CountPlayed(std::string_view cue) {
    int n = 0;
    for (auto& p : Sys().history)
        if (p.cue == cue && p.startedAt >= 0) ++n;
    return n;
}

int Audio::MusicStopCount() { return Sys().musicStops; }

}  // namespace engine
