/*
 * Plays voices by stepping a fractional position through each clip and adding the interpolated
 * samples to one of two buses. The setters change just the stored volume, pitch or gain; the next
 * Render picks them up, glides the level and drops voices that ran out. Between calls a voice
 * keeps its position and last applied level, so the next block goes on from there.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Unit(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Pitch(float p) { return std::clamp(p, Mixer::kMinPitch, Mixer::kMaxPitch); }
}  // namespace

float Mixer::Target(const Playing& p) const {
    return muted_[Index(p.voice.bus)] ? 0.0f : p.voice.volume * p.voice.gain;
}

Mixer::Playing* Mixer::Find(int id) {
    for (auto& p : voices_)
        if (p.id == id) return &p;
    return nullptr;
}

void Mixer::Start(int id, Voice voice) {
    // Stopping first means an id never has two voices, and that a start with no clip or an empty
    // one still ends the old voice.
    Stop(id);
    if (!voice.clip || voice.clip->frames() == 0) return;
    voice.volume = Unit(voice.volume);
    voice.gain = Unit(voice.gain);
    voice.pitch = Pitch(voice.pitch);
    const double frames = voice.clip->frames();
    voice.position = std::max(0.0, voice.position);
    if (voice.position >= frames) {
        if (!voice.loop) return;  // started past its end: nothing to hear
        voice.position = std::fmod(voice.position, frames);
    }
    Playing p{id, std::move(voice), 0};
    p.applied = Target(p);  // a new voice starts at its level, no fade-in
    voices_.push_back(std::move(p));
}

void Mixer::Stop(int id) {
    std::erase_if(voices_, [id](const Playing& p) { return p.id == id; });
}

void Mixer::StopAll() { voices_.clear(); }

bool Mixer::IsPlaying(int id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Playing& p) { return p.id == id; });
}

void Mixer::SetVolume(int id, float volume) {
    if (Playing* p = Find(id)) p->voice.volume = Unit(volume);
}
void Mixer::SetPitch(int id, float pitch) {
    if (Playing* p = Find(id)) p->voice.pitch = Pitch(pitch);
}
void Mixer::SetGain(int id, float gain) {
    if (Playing* p = Find(id)) p->voice.gain = Unit(gain);
}

bool Mixer::Mix(Playing& p, float* bus, int frames) {
    const SoundClip& clip = *p.voice.clip;
    const float* s = clip.samples.data();
    const int n = clip.frames();
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz mixer steps 1.0.
    const double step = p.voice.pitch * static_cast<double>(clip.sampleRate) / rate_;
    const float from = p.applied, to = Target(p);
    // The glide must end inside this block, since applied becomes the target afterwards. From 1 to
    // 0 over 128 frames, the first plays at 127/128 and the last at 0.
    const int ramp = from == to ? 0 : std::min(frames, kRampFrames);
    double pos = p.voice.position;
    for (int f = 0; f < frames; ++f) {
        const float g = f < ramp ? from + (to - from) * static_cast<float>(f + 1) / ramp : to;
        const int i = static_cast<int>(pos);
        const float t = static_cast<float>(pos - i);
        // The last frame blends into the first when looping, otherwise into silence.
        const int j = i + 1 < n ? i + 1 : (p.voice.loop ? 0 : -1);
        for (int c = 0; c < kChannels; ++c) {
            const float a = s[i * kChannels + c];
            const float b = j >= 0 ? s[j * kChannels + c] : 0.0f;
            bus[f * kChannels + c] += g * (a + (b - a) * t);
        }
        pos += step;
        if (pos >= n) {
            if (!p.voice.loop) return false;
            // One step can be longer than a short clip, so a single subtraction would not do: with
            // 3 frames, 10.5 becomes 1.5.
            pos = std::fmod(pos, static_cast<double>(n));
        }
    }
    p.voice.position = pos;
    p.applied = to;
    return true;
}

void Mixer::Render(float* out, int frames, float* musicOut, float* soundsOut) {
    if (frames <= 0) return;
    const size_t count = static_cast<size_t>(frames) * kChannels;
    float* buses[2] = {musicOut, soundsOut};
    for (int b = 0; b < 2; ++b) {
        if (!buses[b]) {
            scratch_[b].resize(count);
            buses[b] = scratch_[b].data();
        }
        std::fill(buses[b], buses[b] + count, 0.0f);
    }
    std::erase_if(voices_, [&](Playing& p) { return !Mix(p, buses[Index(p.voice.bus)], frames); });
    for (size_t i = 0; i < count; ++i) {
        // Summed before the buses are clipped, so 1.4 and -0.6 give 0.8 here and not 0.4.
        out[i] = std::clamp(buses[0][i] + buses[1][i], -1.0f, 1.0f);
        for (int b = 0; b < 2; ++b) buses[b][i] = std::clamp(buses[b][i], -1.0f, 1.0f);
    }
}

}  // namespace engine
