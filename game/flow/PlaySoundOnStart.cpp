/*
 * Starts one configured cue straight through the audio toolkit, past the switch check of
 * MySoundManager.
 */
#include "game/flow/PlaySoundOnStart.h"

#include "engine/audio/Audio.h"

ENGINE_REGISTER(PlaySoundOnStart) { t.Field("audioID", &PlaySoundOnStart::audioID); }

void PlaySoundOnStart::Start() {
    if (!audioID.empty()) engine::Audio::PlaySoundAttached(audioID, transform());
}
