/*
 * Start puts a new audio source on the object, replacing whatever source referred to before.
 */
#include "services/ButtonSound.h"

ENGINE_REGISTER(ButtonSound) {
    t.Field("click", &ButtonSound::click);
    t.Field("source", &ButtonSound::source);
}

void ButtonSound::Start() {
    source = gameObject().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = click;
    source->loop = false;
}
