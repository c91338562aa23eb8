#pragma once
// Sounds for the audio tests and measures over mixed buffers. Test sounds are 32-bit float WAV
// files, so they decode to exactly the samples written; buffers are interleaved stereo and the
// measures read the left channel (the mixer does not pan).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace soundtest {

constexpr int kRate = 44100;
constexpr int kCh = engine::Mixer::kChannels;

inline std::vector<float> Sine(float hz, float seconds, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2 * 3.14159265358979 * hz * i / kRate);
    return s;
}
inline std::vector<float> Constant(float value, float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate), value);
}

// A mono float WAV file.
inline void WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 4);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(3);  // IEEE float
    u16(1);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(32);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// An in-memory clip, as the toolkit would decode it.
inline std::shared_ptr<engine::SoundClip> Clip(const std::vector<float>& mono) {
    auto c = std::make_shared<engine::SoundClip>();
    c->sampleRate = kRate;
    for (float v : mono) c->samples.insert(c->samples.end(), kCh, v);
    return c;
}

// Left-channel sample of frame i.
inline float At(const std::vector<float>& buf, size_t frame) { return buf[frame * kCh]; }

inline float Peak(const std::vector<float>& buf, size_t from, size_t to) {
    float p = 0;
    for (size_t f = from; f < to && f * kCh < buf.size(); ++f) p = std::max(p, std::fabs(At(buf, f)));
    return p;
}
inline float Rms(const std::vector<float>& buf, size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    for (size_t f = from; f < to && f * kCh < buf.size(); ++f, ++n) sum += double(At(buf, f)) * At(buf, f);
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}
inline int ZeroCrossings(const std::vector<float>& buf, size_t from, size_t to) {
    int n = 0;
    for (size_t f = from + 1; f < to && f * kCh < buf.size(); ++f)
        if ((At(buf, f - 1) < 0) != (At(buf, f) < 0)) ++n;
    return n;
}
inline bool Silent(const std::vector<float>& buf, size_t from = 0, size_t to = SIZE_MAX) {
    return Peak(buf, from, to) == 0.0f;
}

}  // namespace soundtest
