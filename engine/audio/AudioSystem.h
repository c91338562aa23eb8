#pragma once
// The audio toolkit's state in the running engine: starts delayed cues, ends cues that have run
// their length and keeps attached cues on their transforms (after the late calls of a frame).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class AudioSystem : public System {
public:
    int Request(AudioPlay play, Transform* follow);
    void StopMusic();
    void StopSound(int id);
    void StopAllSounds();

    void Render() override;  // after deferred destruction: attached cues see final positions

    std::vector<AudioPlay> history;
    std::vector<AudioVoice> voices;
    std::map<std::string, float, std::less<>> cueLengths;
    std::string music;        // cue on the music channel, "" when silent
    int musicPlayId = 0;      // history id of the track on the channel
    int musicStops = 0;

private:
    struct Pending {
        int id;
        double due;
        Ref<Transform> follow;
        bool attached;
    };
    void Begin(AudioPlay& play, const Ref<Transform>& follow, bool attached);
    AudioPlay* Find(int id);
    std::vector<Pending> pending_;
    int nextId_ = 1;
};

}  // namespace engine
