/*
 * Plays one clip through the audio toolkit and keeps the id of that voice, 0 when it has none.
 * Play replaces the voice, Stop and disabling end it, and Update sends the current volume and mute
 * to it on each call.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/math/Math.h"

namespace engine {

ENGINE_REGISTER(AudioSource) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("mute", &AudioSource::mute);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

float AudioSource::heard() const { return mute ? 0.0f : Mathf::Clamp01(volume); }

void AudioSource::Play() {
    Stop();
    if (clip.empty()) {
        Log::Warning("AudioSource: no clip to play", this);
        return;
    }
    voice_ = loop ? Audio::PlayLoop(clip, transform(), heard(), pitch) : Audio::PlaySound(clip, heard(), 0, 0, pitch);
}

void AudioSource::Stop() {
    if (voice_ != 0) Audio::StopSound(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ != 0 && Audio::IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
    volume = v;
    Apply();
}

void AudioSource::SetMute(bool m) {
    mute = m;
    Apply();
}

void AudioSource::Apply() {
    // A cue that ran its length leaves its id in voice_, so the toolkit is asked whether it still
    // sounds.
    if (voice_ != 0 && Audio::IsPlaying(voice_)) Audio::SetVolume(voice_, heard());
}

void AudioSource::Start() {
    started_ = true;
    if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
    // An enable before Start plays nothing; Start does that, so the clip is not begun twice.
    if (started_ && playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() { Apply(); }

}  // namespace engine
