#pragma once
// The audio toolkit's state in the running engine: the record of requests and voices, the
// sounds loaded so far and the mixer. After the late calls of every frame it starts delayed
// cues, keeps attached cues on their transforms and fades them by distance, mixes the frame into
// the capture when one runs, and ends cues that have run their length.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class AudioSystem : public System {
public:
    AudioSystem();

    int Request(AudioPlay play, Transform* follow);
    void StopMusic();
    void StopSound(int id);
    void StopAllSounds();
    void SetVolume(int id, float volume);
    void SetPitch(int id, float pitch);
    bool IsPlaying(int id) const;

    // The decoded sound of a cue; empty (reported once) when it has none.
    std::shared_ptr<const SoundClip> Clip(const std::string& cue);

    void StartCapture();
    void StopCapture() { capturing_ = false; }

    void Render() override;  // after deferred destruction: attached cues see final positions

    AudioSettings settings;
    Mixer mixer;
    AudioCapture capture;
    std::vector<AudioPlay> history;
    std::vector<AudioVoice> voices;
    std::map<std::string, float, std::less<>> cueLengths;
    std::string music;    // cue on the music channel, "" when silent
    int musicPlayId = 0;  // history id of the track on the channel
    int musicStops = 0;

private:
    struct Pending {
        int id;
        double due;
        Ref<Transform> follow;
        bool attached;
    };
    void Begin(AudioPlay& play, const Ref<Transform>& follow);
    AudioPlay* Find(int id);
    float Attenuation(const Vector3& source, const Vector3& listener) const;
    void Spatialise();
    void CaptureFrame();

    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;  // empty: none
    std::vector<Pending> pending_;
    bool capturing_ = false;
    long long captured_ = 0;
    int nextId_ = 1;
};

}  // namespace engine
