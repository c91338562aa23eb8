/*
 * Opens an SDL playback device that has no callback and keeps its queue filled by measuring it.
 * Open tries the default driver, then the dummy one, and starts playback; after that Pump mixes
 * just the frames the queue is short of. A successful TryOpen leaves one reference on SDL's audio
 * subsystem, which the destructor gives back.
 */
#include "engine/platform/AudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = Mixer::kChannels;
constexpr int kFrameBytes = static_cast<int>(sizeof(float)) * kChannels;

// The device takes the mixer's layout; SDL converts when the hardware wants another.
SDL_AudioDeviceID TryOpen(int rate, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return 0;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        // Read the error before shutting the subsystem down, which could replace it.
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const Options& options, std::string* error) {
    const int rate = Audio::SampleRate();
    std::string why;
    SDL_AudioDeviceID device = TryOpen(rate, why);
    if (device == 0) {
        Log::Info("Audio: the default driver opens no device (" + why + "); trying SDL's dummy driver");
        // The failed attempt kept no reference on the subsystem, so the next TryOpen initialises
        // it again and reads this variable.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = TryOpen(rate, why);
    }
    if (device == 0) {
        if (error) *error = "no audio device: " + why;
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = device;
    // At 48000 Hz, 0.5 s gives 24000 frames; the target is at least one frame.
    d->targetFrames_ = std::max(1, static_cast<int>(options.queueSeconds * rate));
    const char* name = SDL_GetCurrentAudioDriver();
    d->driver_ = name ? name : "";
    Log::Info("Audio: device opened through SDL's \"" + d->driver_ + "\" driver, " + std::to_string(rate) + " Hz, " +
              std::to_string(kChannels) + " channels");
    // SDL opens a device paused, so nothing would play without this.
    SDL_PauseAudioDevice(device, 0);
    return d;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::queuedFrames() const { return static_cast<int>(SDL_GetQueuedAudioSize(device_) / kFrameBytes); }

void AudioDevice::Pump() {
    // With a target of 2880 frames and 2000 queued, 880 are mixed.
    const int missing = targetFrames_ - queuedFrames();
    if (missing <= 0) return;
    buffer_.resize(static_cast<size_t>(missing) * kChannels);
    Audio::Mix(buffer_.data(), missing);
    // The queue call comes first in the condition, so later frames still try it after a failure
    // has been logged.
    if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(missing * kFrameBytes)) != 0 && !queueFailed_) {
        queueFailed_ = true;  // once: a failing device would fill the log every frame
        Log::Error(std::string("Audio: the device takes no more sound: ") + SDL_GetError());
    }
}

}  // namespace engine
