#pragma once
// A sound source on an object: one clip (a cue name) it plays when asked, or on its first frame
// when playOnAwake is set (so a source added at run time can be set up before it would play).
// It is heard everywhere alike. Volume and mute apply at once to what it is playing; a muted
// source goes on playing unheard. Disabling or destroying it stops it.
#include <string>

#include "engine/core/Core.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)

public:
    std::string clip;  // cue name: <assets>/sounds/<clip>.wav
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate, taken when it starts playing
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;

    void Play();  // from the start; a clip already playing starts again
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);
    void SetMute(bool m);
    int voice() const { return voice_; }  // the toolkit's id of what it plays; 0 when nothing

protected:
    void Start() override;
    void OnEnable() override;  // plays again on a later enable when playOnAwake
    void OnDisable() override;
    void Update() override;  // field changes made directly reach the sound

private:
    void Apply();
    float heard() const;
    int voice_ = 0;
    bool started_ = false;
};

}  // namespace engine
