#include "game/play/vehicle/CarEngineSound.h"

#include "engine/audio/Audio.h"

ENGINE_REGISTER_RECORD(CarEngineSound) {
    t.Field("clip", &CarEngineSound::clip);
    t.Field("volume", &CarEngineSound::volume);
    t.Field("pitch", &CarEngineSound::pitch);
    t.Field("loop", &CarEngineSound::loop);
}

void CarEngineSound::Play(engine::Transform& on) {
    Stop();
    // A looping cue sounds until it is stopped.
    if (loop) engine::Audio::SetCueLength(clip, 1e9f);
    voice_ = engine::Audio::PlaySoundAttached(clip, on, volume);
}

void CarEngineSound::Stop() {
    if (voice_ >= 0) engine::Audio::StopSound(voice_);
    voice_ = -1;
}
