/*
 * Plays one voice at a time and tracks it by a handle, where -1 means none. Changed volume and
 * pitch fields reach a playing sound only through Apply.
 */
#include "game/play/vehicle/CarEngineSound.h"

#include "engine/audio/Audio.h"

ENGINE_REGISTER_RECORD(CarEngineSound) {
    t.Field("clip", &CarEngineSound::clip);
    t.Field("volume", &CarEngineSound::volume);
    t.Field("pitch", &CarEngineSound::pitch);
    t.Field("loop", &CarEngineSound::loop);
}

bool CarEngineSound::isPlaying() const { return voice_ >= 0 && engine::Audio::IsPlaying(voice_); }

void CarEngineSound::Play(engine::Transform& on) {
    // The old voice must end first, because its handle is overwritten next.
    Stop();
    voice_ =
        loop ? engine::Audio::PlayLoop(clip, on, volume, pitch) : engine::Audio::PlaySound(clip, volume, 0, 0, pitch);
}

void CarEngineSound::Apply() {
    if (!isPlaying()) return;
    engine::Audio::SetVolume(voice_, volume);
    engine::Audio::SetPitch(voice_, pitch);
}

void CarEngineSound::Stop() {
    if (voice_ >= 0) engine::Audio::StopSound(voice_);
    voice_ = -1;
}
