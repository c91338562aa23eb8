/*
 * Turns play requests into mixer voices and keeps the toolkit's record of them. Request logs a
 * play in history, then begins it at once or puts it in pending_ until its delay is over. Render
 * starts what is due, updates the voices that follow an object, captures the frame's mix and only
 * then ends cues that have run out. The mixer's voices, the voices list and history are tied
 * together by the play's id; music is tracked apart, by musicPlayId.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace engine {

ENGINE_SYSTEM(AudioSystem, 300);

namespace {
double Now() { return Engine::Get().clock().unscaledTime; }
constexpr double kForever = std::numeric_limits<double>::infinity();

// The listener is the main camera's object; a scene without one hears attached cues undimmed.
bool ListenerPosition(Vector3& at) {
    auto camera = SceneObject::FindWithTag("MainCamera");
    if (!camera) return false;
    at = camera->transform().position();
    return true;
}
}  // namespace

// The mixer is built from settings, so settings must be declared before it in the class.
AudioSystem::AudioSystem() : mixer(settings.sampleRate) { capture.sampleRate = settings.sampleRate; }

std::shared_ptr<const SoundClip> AudioSystem::Clip(const std::string& cue) {
    // A null entry is also a hit: a sound that failed to load is not looked for again.
    if (auto it = clips_.find(cue); it != clips_.end()) return it->second;
    namespace fs = std::filesystem;
    const fs::path path = fs::path(App::assetsRoot()) / settings.soundsFolder / (cue + ".wav");
    std::shared_ptr<const SoundClip> clip;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        Log::Warning("Audio: no sound for the cue \"" + cue + "\" (" + path.string() + "); it plays silent");
    } else {
        std::string why;
        clip = SoundClip::LoadWav(path.string(), settings.sampleRate, why);
        if (!clip)
            Log::Warning("Audio: cannot read the sound of the cue \"" + cue + "\" (" + path.string() + "): " + why);
    }
    clips_[cue] = clip;  // an empty entry keeps a missing sound from being reported again
    return clip;
}

float AudioSystem::Attenuation(const Vector3& source, const Vector3& listener) const {
    const float d = Vector3::Distance(source, listener);
    if (d > settings.maxDistance) return 0;
    if (d <= settings.minDistance) return 1;
    // Volume falls with distance: with the default 5 m minimum, a source 20 m away plays at 5 / 20
    // = 0.25. At exactly maxDistance it still sounds; just beyond, it drops to 0.
    return settings.minDistance / d;
}

int AudioSystem::Request(AudioPlay play, Transform* follow) {
    play.id = nextId_++;
    play.volume = std::clamp(play.volume, 0.0f, 1.0f);
    play.delay = std::max(0.0f, play.delay);
    play.startTime = std::max(0.0f, play.startTime);
    play.pitch = std::clamp(play.pitch, Mixer::kMinPitch, Mixer::kMaxPitch);
    play.requestedAt = Now();
    play.requestFrame = Time::frameCount();
    // Looping sources have a target too, but are not attached, so distance does not fade them.
    play.attached = follow != nullptr && !play.loop;
    history.push_back(play);
    Clip(play.cue);  // a missing sound is reported when it is asked for
    Ref<Transform> target(follow);
    if (play.delay > 0) {
        // Here the flag means "has a target", loops included, so Render can drop either kind if
        // its target goes during the delay.
        pending_.push_back({play.id, play.requestedAt + play.delay, target, follow != nullptr});
    } else {
        Begin(history.back(), target);
    }
    return play.id;
}

void AudioSystem::Begin(AudioPlay& play, const Ref<Transform>& follow) {
    play.startedAt = Now();
    auto clip = Clip(play.cue);
    Mixer::Voice mv;
    mv.clip = clip;
    mv.volume = play.volume;
    mv.pitch = play.pitch;
    mv.position = clip ? play.startTime * clip->sampleRate : 0;
    if (play.music) {
        // One track at a time: the old voice is stopped before its id is overwritten, since
        // nothing else remembers it. Such a replacement does not add to musicStops.
        if (musicPlayId) mixer.Stop(musicPlayId);
        music = play.cue;
        musicPlayId = play.id;
        mv.bus = AudioBus::Music;
        mv.pitch = 1;
        mv.loop = true;
        // Without a clip the mixer gets no voice, yet the track still counts as the current music.
        if (clip) mixer.Start(play.id, std::move(mv));
        return;
    }
    AudioVoice v;
    v.id = play.id;
    v.cue = play.cue;
    v.volume = play.volume;
    v.pitch = play.pitch;
    v.loop = play.loop;
    v.attached = play.attached;
    v.follow = follow;
    if (follow) v.position = follow->position();
    if (play.loop) {
        v.endsAt = kForever;
    } else {
        auto len = cueLengths.find(play.cue);
        // An override from SetCueLength wins over the clip's own length, and the default serves
        // when there is neither. A 3 s cue started 1 s in at pitch 2 ends (3 - 1) / 2 = 1 s after
        // it began; a start past the end gives 0.
        const float length = len != cueLengths.end() ? len->second : clip ? clip->length() : Audio::kDefaultCueLength;
        v.endsAt = play.startedAt + std::max(0.0f, length - play.startTime) / play.pitch;
    }
    Vector3 listener;
    // The gain is set before the voice starts, so a distant cue does not begin at full volume.
    if (v.attached && ListenerPosition(listener)) mv.gain = Attenuation(v.position, listener);
    mv.loop = play.loop;
    if (clip) mixer.Start(play.id, std::move(mv));
    voices.push_back(std::move(v));
}

AudioPlay* AudioSystem::Find(int id) {
    for (auto& p : history)
        if (p.id == id) return &p;
    return nullptr;
}

void AudioSystem::StopMusic() {
    ++musicStops;
    if (musicPlayId) mixer.Stop(musicPlayId);
    music.clear();
    musicPlayId = 0;
    // Pending entries do not say whether they are music, so the flag is looked up in history by
    // id.
    std::erase_if(pending_, [&](const Pending& p) {
        const AudioPlay* play = Find(p.id);
        return play && play->music;
    });
}

void AudioSystem::StopSound(int id) {
    // The music channel ends only through StopMusic or a new track; its id is ignored here, both
    // while it plays and while it waits.
    if (id != musicPlayId) mixer.Stop(id);
    std::erase_if(voices, [id](const AudioVoice& v) { return v.id == id; });
    std::erase_if(pending_, [&](const Pending& p) {
        const AudioPlay* play = Find(p.id);
        return p.id == id && play && !play->music;
    });
}

void AudioSystem::StopAllSounds() {
    for (auto& v : voices) mixer.Stop(v.id);
    voices.clear();
    std::erase_if(pending_, [&](const Pending& p) {
        const AudioPlay* play = Find(p.id);
        return play && !play->music;
    });
}

void AudioSystem::SetVolume(int id, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& v : voices)
        if (v.id == id) v.volume = volume;
    mixer.SetVolume(id, volume);
}

void AudioSystem::SetPitch(int id, float pitch) {
    pitch = std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch);
    for (auto& v : voices)
        if (v.id == id) v.pitch = pitch;
    mixer.SetPitch(id, pitch);
}

bool AudioSystem::IsPlaying(int id) const {
    // musicPlayId is 0 when the channel is silent, so an id of 0 must not match it.
    if (id != 0 && id == musicPlayId) return true;
    return std::any_of(voices.begin(), voices.end(), [id](const AudioVoice& v) { return v.id == id; });
}

void AudioSystem::StartCapture() {
    capture = AudioCapture{};
    capture.sampleRate = mixer.sampleRate();
    captured_ = 0;
    capturing_ = true;
}

void AudioSystem::Spatialise() {
    Vector3 listener;
    bool heard = false, looked = false;
    for (auto it = voices.begin(); it != voices.end();) {
        // Attached cues and loops end when their target is gone; this check also keeps the
        // position read below from using an empty reference.
        if ((it->attached || it->loop) && !it->follow) {
            mixer.Stop(it->id);
            it = voices.erase(it);
            continue;
        }
        if (it->attached) {
            it->position = it->follow->position();
            // The camera is searched for at most once per pass, and only if an attached voice
            // needs it.
            if (!looked) heard = ListenerPosition(listener), looked = true;
            mixer.SetGain(it->id, heard ? Attenuation(it->position, listener) : 1.0f);
        }
        ++it;
    }
}

void AudioSystem::CaptureFrame() {
    if (!capturing_) return;
    const auto& k = Engine::Get().clock();
    if (capture.startTime < 0) capture.startTime = k.unscaledTime;
    // The end is worked out from the capture's start, not by adding up rounded frames, so rounding
    // errors do not pile up. At 44100 Hz, eight frames of 1/64 s end at 5512.5, rounded to 5513,
    // where eight rounded pieces of 689 would give 5512.
    const long long target = std::llround((k.unscaledTime + k.unscaledDelta - capture.startTime) * capture.sampleRate);
    const long long n = target - captured_;
    if (n <= 0) return;
    const size_t at = static_cast<size_t>(captured_) * AudioCapture::kChannels;
    const size_t size = static_cast<size_t>(target) * AudioCapture::kChannels;
    capture.mix.resize(size);
    capture.music.resize(size);
    capture.sounds.resize(size);
    // The buffers were resized first because resizing can move them; rendering then fills just the
    // new part, from at onwards.
    mixer.Render(capture.mix.data() + at, static_cast<int>(n), capture.music.data() + at, capture.sounds.data() + at);
    captured_ = target;
}

void AudioSystem::Render() {
    const double now = Now();
    // Start what is due; a cue attached to a transform that has gone is dropped unplayed.
    auto due = std::move(pending_);
    // The list is rebuilt from scratch: cues not yet due go back in, the others begin or are
    // dropped.
    pending_.clear();
    for (auto& p : due) {
        if (p.due > now) {
            pending_.push_back(std::move(p));
            continue;
        }
        AudioPlay* play = Find(p.id);
        // A dropped play keeps startedAt at -1, so CountPlayed leaves it out.
        if (!play || (p.attached && !p.follow)) continue;
        Begin(*play, p.follow);
    }
    Spatialise();
    CaptureFrame();
    // The frame is mixed; cues that have run their length end (their sound has by now).
    std::erase_if(voices, [&](const AudioVoice& v) {
        if (v.endsAt > now) return false;
        // Loops end at infinity, so this never removes them.
        mixer.Stop(v.id);
        return true;
    });
}

size_t AudioCapture::FrameAt(double unscaledTime) const {
    // Times up to the capture's start, or before one has begun, map to frame 0; half a second in
    // at 44100 Hz gives 22050.
    if (startTime < 0 || unscaledTime <= startTime) return 0;
    return static_cast<size_t>(std::llround((unscaledTime - startTime) * sampleRate));
}

}  // namespace engine
