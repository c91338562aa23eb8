#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

ENGINE_SYSTEM(AudioSystem, 300);

namespace {
double Now() { return Engine::Get().clock().unscaledTime; }
}  // namespace

int AudioSystem::Request(AudioPlay play, Transform* follow) {
    play.id = nextId_++;
    play.volume = std::clamp(play.volume, 0.0f, 1.0f);
    play.delay = std::max(0.0f, play.delay);
    play.startTime = std::max(0.0f, play.startTime);
    play.requestedAt = Now();
    play.requestFrame = Time::frameCount();
    play.attached = follow != nullptr;
    history.push_back(play);
    Ref<Transform> target(follow);
    if (play.delay > 0) {
        pending_.push_back({play.id, play.requestedAt + play.delay, target, play.attached});
    } else {
        Begin(history.back(), target, play.attached);
    }
    return play.id;
}

void AudioSystem::Begin(AudioPlay& play, const Ref<Transform>& follow, bool attached) {
    play.startedAt = Now();
    if (play.music) {
        music = play.cue;
        musicPlayId = play.id;
        return;
    }
    AudioVoice v;
    v.id = play.id;
    v.cue = play.cue;
    v.volume = play.volume;
    v.follow = follow;
    if (follow) v.position = follow->position();
    auto len = cueLengths.find(play.cue);
    v.endsAt = play.startedAt + (len == cueLengths.end() ? Audio::kDefaultCueLength : len->second) - play.startTime;
    voices.push_back(std::move(v));
}

AudioPlay* AudioSystem::Find(int id) {
    for (auto& p : history)
        if (p.id == id) return &p;
    return nullptr;
}

void AudioSystem::StopMusic() {
    ++musicStops;
    music.clear();
    musicPlayId = 0;
    std::erase_if(pending_, [&](const Pending& p) {
        const AudioPlay* play = Find(p.id);
        return play && play->music;
    });
}

void AudioSystem::StopSound(int id) {
    std::erase_if(voices, [id](const AudioVoice& v) { return v.id == id; });
    std::erase_if(pending_, [&](const Pending& p) {
        const AudioPlay* play = Find(p.id);
        return p.id == id && play && !play->music;
    });
}

void AudioSystem::StopAllSounds() {
    voices.clear();
    std::erase_if(pending_, [&](const Pending& p) {
        const AudioPlay* play = Find(p.id);
        return play && !play->music;
    });
}

void AudioSystem::Render() {
    double now = Now();
    // Start what is due; a cue attached to a transform that has gone is dropped unplayed.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& p : due) {
        if (p.due > now) {
            pending_.push_back(std::move(p));
            continue;
        }
        AudioPlay* play = Find(p.id);
        if (!play || (p.attached && !p.follow)) continue;
        Begin(*play, p.follow, p.attached);
    }
    std::erase_if(voices, [now](const AudioVoice& v) { return v.endsAt <= now; });
    for (auto it = voices.begin(); it != voices.end();) {
        const AudioPlay* play = Find(it->id);
        if (play && play->attached) {
            if (!it->follow) {
                it = voices.erase(it);
                continue;
            }
            it->position = it->follow->position();
        }
        ++it;
    }
}

}  // namespace engine
