#pragma once
// The sound card of a windowed run: an SDL audio device fed from the audio toolkit's mix. The
// main thread tops its queue up once a frame (Pump), so the mixer never runs on SDL's audio
// thread. When the default driver cannot open a device (a machine without a sound card) it
// falls back to SDL's dummy driver, which plays into nothing; the log names the driver used.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
public:
    struct Options {
        float queueSeconds = 0.06f;  // mixed ahead of the speaker: covers a slow frame or two
    };

    // Empty, and the reason in error, when no driver (not even the dummy one) opens a device.
    static std::unique_ptr<AudioDevice> Open(const Options& options, std::string* error = nullptr);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Mixes what the queue lacks of queueSeconds and hands it to the device. Needs the engine.
    void Pump();
    const std::string& driver() const { return driver_; }
    int queuedFrames() const;

private:
    AudioDevice() = default;
    uint32_t device_ = 0;
    int targetFrames_ = 0;
    std::string driver_;
    std::vector<float> buffer_;
    bool queueFailed_ = false;
};

}  // namespace engine
