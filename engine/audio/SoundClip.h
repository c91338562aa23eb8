#pragma once
// A decoded sound: interleaved stereo float samples at the mixer's rate. WAV files are read by
// SDL's loader and converted (format, channels, rate) by SDL's audio stream, so the mixer only
// ever sees one layout.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    static constexpr int kChannels = 2;

    int sampleRate = 0;
    std::vector<float> samples;  // frames × kChannels, left then right

    int frames() const { return static_cast<int>(samples.size() / kChannels); }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0; }

    // Empty, and the reason in error, when the file is missing or not a WAV file SDL reads.
    static std::shared_ptr<const SoundClip> LoadWav(const std::string& path, int sampleRate, std::string& error);
};

}  // namespace engine
