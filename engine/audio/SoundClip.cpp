/*
 * Loads a WAV file whole, pushes its bytes through a converting stream and sizes the clip from
 * what the stream then holds; each failure path frees what was allocated before it.
 */
#include "engine/audio/SoundClip.h"

#include <SDL.h>

namespace engine {

std::shared_ptr<const SoundClip> SoundClip::LoadWav(const std::string& path, int sampleRate, std::string& error) {
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &source, &data, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(source.format, source.channels, source.freq, AUDIO_F32SYS, kChannels, sampleRate);
    if (!stream) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    clip->sampleRate = sampleRate;
    // The flush makes the stream hand over what its resampler holds back; without it the end of
    // the sound would be missing.
    bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        const int available = SDL_AudioStreamAvailable(stream);
        // Rounded down to whole stereo frames: 20 bytes are 5 floats, of which 4 are kept.
        clip->samples.resize(static_cast<size_t>(available) / sizeof(float) / kChannels * kChannels);
        const int wanted = static_cast<int>(clip->samples.size() * sizeof(float));
        ok = SDL_AudioStreamGet(stream, clip->samples.data(), wanted) == wanted;
    }
    if (!ok) error = SDL_GetError();
    SDL_FreeAudioStream(stream);
    SDL_FreeWAV(data);
    if (!ok) return nullptr;
    return clip;
}

}  // namespace engine
