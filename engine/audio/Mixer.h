#pragma once
// The audio toolkit's mixer: voices over decoded clips, summed into interleaved stereo floats on
// two buses (music and sounds) that can each be muted. A voice has its own volume, pitch (the
// playback rate: 2 sounds an octave up and ends in half the time), distance gain and looping.
// Gain changes glide over kRampFrames so that per-frame volume ramps and mutes do not click.
// It knows nothing of time or of the engine: whoever consumes the sound (an output device, or
// the offline capture of a headless run) asks for the next frames, and that is what advances it.
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

enum class AudioBus { Music = 0, Sounds = 1 };

class Mixer {
public:
    static constexpr int kChannels = SoundClip::kChannels;
    static constexpr int kRampFrames = 128;
    static constexpr float kMinPitch = 0.01f, kMaxPitch = 8.0f;

    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        AudioBus bus = AudioBus::Sounds;
        float volume = 1;  // 0..1
        float pitch = 1;   // kMinPitch..kMaxPitch
        float gain = 1;    // distance attenuation, 0..1
        bool loop = false;
        double position = 0;  // in clip frames; where playback starts
    };

    explicit Mixer(int sampleRate = 44100) : rate_(sampleRate) {}
    int sampleRate() const { return rate_; }

    // A new voice (replacing one with the same id); it sounds from the next frame rendered.
    void Start(int id, Voice voice);
    void Stop(int id);
    void StopAll();
    bool IsPlaying(int id) const;
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    void SetVolume(int id, float volume);
    void SetPitch(int id, float pitch);
    void SetGain(int id, float gain);
    // Muted voices keep playing unheard, so they are where they should be when unmuted.
    void SetMuted(AudioBus bus, bool muted) { muted_[Index(bus)] = muted; }
    bool IsMuted(AudioBus bus) const { return muted_[Index(bus)]; }

    // Mixes the next frames into out (frames × kChannels, overwritten, clipped to -1..1) and
    // advances every voice; a voice that is not looping ends with its clip. musicOut and
    // soundsOut, when given, receive each bus on its own.
    void Render(float* out, int frames, float* musicOut = nullptr, float* soundsOut = nullptr);

private:
    struct Playing {
        int id;
        Voice voice;
        float applied;  // gain in force at the end of the last block
    };
    static int Index(AudioBus bus) { return bus == AudioBus::Music ? 0 : 1; }
    float Target(const Playing& p) const;
    Playing* Find(int id);
    // Adds one voice into its bus buffer; false when it has run out.
    bool Mix(Playing& p, float* bus, int frames);

    int rate_;
    bool muted_[2] = {false, false};
    std::vector<Playing> voices_;
    std::vector<float> scratch_[2];
};

}  // namespace engine
