/*
 * Feeds decoded pictures from a worker thread to the main thread through one mutex-guarded Shared
 * block. Work opens the location and keeps a short queue filled; Update pops the pictures that
 * have come due against clock_, copies the newest into the texture and wakes the worker for more.
 * Prepare starts a worker with a fresh Shared, and Stop joins it and clears the playback state.
 * Work touches nothing of the player beyond its arguments, so the player's own members need no
 * lock. UpdateSound starts a mixer voice at clock_, and StopSound drops it on pause, loop and end.
 */
#include "engine/media/VideoPlayer.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/math/Math.h"

namespace engine {

ENGINE_REGISTER(VideoPlayer) {
    t.Field("source", &VideoPlayer::source);
    t.Field("url", &VideoPlayer::url);
    t.Field("playOnAwake", &VideoPlayer::playOnAwake);
    t.Field("waitForFirstFrame", &VideoPlayer::waitForFirstFrame);
    t.Field("isLooping", &VideoPlayer::isLooping);
    t.Field("skipOnDrop", &VideoPlayer::skipOnDrop);
    t.Field("playbackSpeed", &VideoPlayer::playbackSpeed);
    t.Field("renderMode", &VideoPlayer::renderMode);
    t.Field("audioOutputMode", &VideoPlayer::audioOutputMode);
    t.Field("controlledAudioTrackCount", &VideoPlayer::controlledAudioTrackCount);
    t.Field("loopPointReached", &VideoPlayer::loopPointReached);
    t.Method("Prepare", &VideoPlayer::Prepare);
    t.Method("Play", &VideoPlayer::Play);
    t.Method("Pause", &VideoPlayer::Pause);
    t.Method("Stop", &VideoPlayer::Stop);
}

namespace {
// Mixer voices of video sound, far from the audio toolkit's own ids.
int NextVoiceId() {
    // The first id given is 1073741825. Ids must not be 0, since voice_ uses 0 for "no voice".
    static int next = 1 << 30;
    return ++next;
}
}  // namespace

// The worker has to be joined here: destroying a std::thread that is still joinable terminates the
// program.
VideoPlayer::~VideoPlayer() {
    StopSound();
    StopWorker();
}

// playbackSpeed is a public field and can be set without this clamp, so Update clamps it again.
void VideoPlayer::SetPlaybackSpeed(float speed) { playbackSpeed = std::clamp(speed, 0.0f, 10.0f); }

void VideoPlayer::SetTargetAudioSource(int track, const Ref<AudioSource>& target) {
    if (track < 0) return;
    // Setting track 2 on an empty list makes three entries, with 0 and 1 left as empty references.
    // UpdateSound plays track 0 alone.
    if (targets_.size() <= static_cast<size_t>(track)) targets_.resize(track + 1);
    targets_[track] = target;
}

Ref<AudioSource> VideoPlayer::GetTargetAudioSource(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= targets_.size()) return {};
    return targets_[track];
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track < 0) return;
    // New entries start as enabled, matching what IsAudioTrackEnabled answers for tracks beyond
    // the list.
    if (trackEnabled_.size() <= static_cast<size_t>(track)) trackEnabled_.resize(track + 1, true);
    trackEnabled_[track] = enabled;
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const {
    return track >= 0 && (static_cast<size_t>(track) >= trackEnabled_.size() || trackEnabled_[track]);
}

int VideoPlayer::bufferedFrames() const {
    if (!shared_) return 0;
    std::lock_guard lock(shared_->mutex);
    return static_cast<int>(shared_->pictures.size());
}

bool VideoPlayer::decodedToEnd() const {
    if (!shared_) return false;
    std::lock_guard lock(shared_->mutex);
    return shared_->failed || (shared_->ended && !shared_->looping);
}

// ---- worker ---------------------------------------------------------------------------------------

void VideoPlayer::Work(std::shared_ptr<Shared> s, std::string location, int soundRate) {
    // The shared_ptr and the copied location keep the worker's data alive by themselves. Pictures
    // and sound are decoded with the mutex free, so Update does not wait for them.
    VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(location, error)) {
        std::lock_guard lock(s->mutex);
        s->failed = true;
        s->error = error;
        return;
    }
    {
        std::lock_guard lock(s->mutex);
        s->info = decoder.info();
        s->opened = true;
    }
    // After the first picture, so a long track does not hold up preparing.
    bool soundPending = soundRate > 0 && decoder.info().audioTrackCount > 0;
    auto decodeSound = [&] {
        // Cleared before decoding, so the track is tried once per worker, whatever comes of it and
        // however often the file loops.
        soundPending = false;
        std::string why;
        auto clip = std::make_shared<SoundClip>();
        clip->sampleRate = soundRate;
        // Passing the stop flag lets StopWorker's join return without waiting for the whole track.
        clip->samples = decoder.DecodeAudio(soundRate, why, &s->stop);
        std::lock_guard lock(s->mutex);
        if (!why.empty()) s->warnings.push_back(why);
        s->sound = std::move(clip);
    };
    bool anySinceRewind = false;
    long lastIndex = -1;
    for (;;) {
        {
            std::unique_lock lock(s->mutex);
            // Sleeps while kFramesAhead pictures are queued, or once the file has ended without
            // looping. Taking one picture from a full queue of 3 makes room for the next.
            s->wake.wait(lock, [&] {
                return s->stop || (static_cast<int>(s->pictures.size()) < kFramesAhead && (!s->ended || s->looping));
            });
            if (s->stop) return;
            if (s->ended) {
                // Looping was switched on after the end: start over.
                s->ended = false;
                // Rewinding happens without the lock, so it is taken again only to record a
                // failure.
                lock.unlock();
                if (!decoder.Rewind()) {
                    std::lock_guard again(s->mutex);
                    s->ended = true;
                    s->looping = false;
                }
                anySinceRewind = false;
                continue;
            }
        }
        VideoPicture picture;
        error.clear();
        if (decoder.Next(picture, error)) {
            anySinceRewind = true;
            lastIndex = picture.index;
            {
                std::lock_guard lock(s->mutex);
                s->pictures.push_back(std::move(picture));
            }
            s->wake.notify_all();
            if (soundPending) decodeSound();
            continue;
        }
        std::lock_guard lock(s->mutex);
        if (!error.empty()) {
            // A broken picture ends the pass as the end of the file would, and is said once.
            s->warnings.push_back(error + " after frame " + std::to_string(lastIndex));
            s->ended = true;
            s->looping = false;
            continue;
        }
        // A looping pass leaves ended false. Update notices the new pass by the picture index
        // falling back.
        if (s->looping && anySinceRewind) {
            anySinceRewind = false;
            if (decoder.Rewind()) continue;
        }
        s->ended = true;  // a file that gives nothing after a rewind stops here instead of spinning
        if (!anySinceRewind) s->looping = false;
    }
}

void VideoPlayer::StartWorker() {
    StopWorker();
    shared_ = std::make_shared<Shared>();
    shared_->looping = isLooping;
    // The output mode is read once, here. A rate of 0 tells Work to skip the sound, so switching
    // to AudioSource later gives none until a new worker starts.
    const bool withSound = audioOutputMode == VideoAudioOutputMode::AudioSource && CurrentSystem<AudioSystem>();
    worker_ = std::thread(&VideoPlayer::Work, shared_, url, withSound ? Audio::SampleRate() : 0);
}

void VideoPlayer::StopWorker() {
    if (shared_) {
        {
            // Setting stop under the mutex keeps the worker from missing it between testing its
            // wait condition and falling asleep. The join then lasts until the decoding step in
            // hand has ended.
            std::lock_guard lock(shared_->mutex);
            shared_->stop = true;
        }
        shared_->wake.notify_all();
    }
    if (worker_.joinable()) worker_.join();
    shared_.reset();
}

// ---- control --------------------------------------------------------------------------------------

void VideoPlayer::Prepare() {
    if (url.empty()) {
        Log::Warning("VideoPlayer: no URL to prepare", this);
        return;
    }
    // Preparing the same location twice does nothing, even after a failure: trying it again needs
    // Stop first.
    if (shared_ && opened_ == url) return;
    StopSound();
    opened_ = url;
    info_ = {};
    // playing_ is kept, so preparing another url during playback carries on with the new file.
    prepared_ = failed_ = ended_ = false;
    frame_ = -1;
    clock_ = 0;
    lastTime_ = -1;
    sound_.reset();
    texture_.reset();
    StartWorker();
}

void VideoPlayer::Play() {
    if (url.empty()) {
        Log::Warning("VideoPlayer: no URL to play", this);
        return;
    }
    if (!shared_ || opened_ != url) Prepare();
    if (failed_) return;
    if (ended_) {
        // Played to the end: from the start again.
        const std::string again = opened_;
        Stop();
        url = again;
        Prepare();
    }
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    if (!shared_ || failed_) return;
    // clock_ advances only while playing_ is set, so Play resumes from here and UpdateSound starts
    // a new voice at that time.
    playing_ = false;
    paused_ = true;
    StopSound();
}

void VideoPlayer::Stop() {
    StopSound();
    StopWorker();
    opened_.clear();
    info_ = {};
    texture_.reset();
    prepared_ = playing_ = paused_ = failed_ = ended_ = false;
    frame_ = -1;
    clock_ = 0;
    lastTime_ = -1;
    sound_.reset();
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && !url.empty()) Play();
}

// The position is lost: enabling again with playOnAwake starts from the first picture.
void VideoPlayer::OnDisable() { Stop(); }

// ---- frames ---------------------------------------------------------------------------------------

void VideoPlayer::Present(VideoPicture& picture) {
    // The size comes from info_, so Update must fill that before the first call. The texture is
    // reused while the size stays the same.
    if (!texture_ || texture_->width() != info_.width || texture_->height() != info_.height) {
        texture_ = std::make_shared<Texture2D>(info_.width, info_.height, TextureFormat::RGBA32);
        texture_->name = "VideoPlayer:" + gameObject().name;
        texture_->wrapMode = TextureWrapMode::Clamp;
    }
    if (texture_->SetPixels32(picture.pixels)) texture_->Apply(false);
    frame_ = picture.index;
    lastTime_ = picture.time;
}

void VideoPlayer::Update() {
    if (!shared_ || failed_) return;
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.looping = isLooping;
    if (!s.warnings.empty()) {
        std::vector<std::string> warnings;
        // The warnings are swapped out so that logging runs without holding up the worker.
        warnings.swap(s.warnings);
        lock.unlock();
        for (const std::string& w : warnings) Log::Warning("VideoPlayer: \"" + opened_ + "\": " + w, this);
        lock.lock();
    }
    if (s.failed) {
        const std::string why = s.error;
        lock.unlock();
        Log::Error("VideoPlayer: cannot play \"" + opened_ + "\": " + why, this);
        // From now on Update returns at its top, so the error is logged once.
        failed_ = true;
        playing_ = paused_ = false;
        return;
    }
    if (!s.opened) return;
    if (!sound_ && s.sound) sound_ = s.sound;
    bool woke = false;
    if (!prepared_) {
        if (s.pictures.empty()) {
            if (!s.ended) return;
            lock.unlock();
            Log::Error("VideoPlayer: \"" + opened_ + "\" holds no picture", this);
            failed_ = true;
            playing_ = paused_ = false;
            return;
        }
        // The first picture is shown as soon as it is ready, playing or not, and the clock stays
        // at 0 for that frame.
        info_ = s.info;
        prepared_ = true;
        Present(s.pictures.front());
        s.pictures.pop_front();
        woke = true;
    } else if (playing_) {
        const double step = 1.0 / (info_.frameRate > 0 ? info_.frameRate : 25.0);
        clock_ += static_cast<double>(Time::unscaledDeltaTime()) * std::clamp(playbackSpeed, 0.0f, 10.0f);
        bool loopReached = false;
        bool haveDue = false;
        // At 25 frames per second with clock_ at 0.10, the pictures at 0.04 and 0.08 are taken and
        // the one at 0.12 stays queued. Only 0.08 reaches the texture.
        while (!s.pictures.empty()) {
            VideoPicture& next = s.pictures.front();
            if (next.index <= frame_) {
                // The file started over: the pass just played ends here.
                const double pass = lastTime_ + step;
                if (clock_ < pass) break;
                clock_ -= pass;
                loopReached = true;
                lastTime_ = -1;
                frame_ = -1;
            }
            if (next.time > clock_) break;
            due_ = std::move(next);
            s.pictures.pop_front();
            haveDue = true;
            frame_ = due_.index;
            lastTime_ = due_.time;
            woke = true;
        }
        const bool ended = s.pictures.empty() && s.ended;
        if (s.pictures.empty() && !ended) clock_ = std::min(clock_, lastTime_ + step);  // waits for the decoder
        // The lock must be gone before loopPointReached is raised: a handler may call Stop, which
        // takes the same mutex and drops Shared. For that reason s is not used after the wake
        // below.
        lock.unlock();
        if (woke) s.wake.notify_all();
        if (haveDue) Present(due_);
        if (loopReached) {
            StopSound();
            loopPointReached.Invoke();
        }
        if (ended && !ended_ && clock_ >= lastTime_ + step) {
            // The state is set before the event, so a handler that calls Play restarts the file.
            // Returning afterwards leaves the handler's changes alone.
            ended_ = true;
            playing_ = false;
            StopSound();
            loopPointReached.Invoke();
            return;
        }
        UpdateSound();
        return;
    }
    lock.unlock();
    if (woke) s.wake.notify_all();
}

// ---- sound ----------------------------------------------------------------------------------------

void VideoPlayer::UpdateSound() {
    if (audioOutputMode != VideoAudioOutputMode::AudioSource || !sound_ || sound_->samples.empty()) {
        StopSound();
        return;
    }
    AudioSystem* audio = CurrentSystem<AudioSystem>();
    Ref<AudioSource> target = GetTargetAudioSource(0);
    // controlledAudioTrackCount defaults to 0, so it must be raised to at least 1 before anything
    // sounds.
    if (!audio || !target || !target->isActiveAndEnabled() || !IsAudioTrackEnabled(0) || controlledAudioTrackCount < 1) {
        StopSound();
        return;
    }
    const float volume = target->mute ? 0.0f : Mathf::Clamp01(target->volume);
    // Samples are interleaved stereo, hence the division by 2: 96000 floats at 48000 Hz last one
    // second.
    if (voice_ == 0 || !audio->mixer.IsPlaying(voice_)) {
        // The sound was shorter than the pictures: nothing left to start.
        if (clock_ * sound_->sampleRate >= static_cast<double>(sound_->samples.size() / 2)) return;
        Mixer::Voice v;
        v.clip = sound_;
        v.volume = volume;
        v.pitch = std::clamp(playbackSpeed, Mixer::kMinPitch, Mixer::kMaxPitch);
        // At a mixer rate of 48000, a clock of 1.5 s gives position 72000.
        v.position = clock_ * audio->mixer.sampleRate();
        voice_ = NextVoiceId();
        audio->mixer.Start(voice_, std::move(v));
        return;
    }
    // A running voice gets only volume and pitch; its position is set at the start alone.
    audio->mixer.SetVolume(voice_, volume);
    audio->mixer.SetPitch(voice_, std::clamp(playbackSpeed, Mixer::kMinPitch, Mixer::kMaxPitch));
}

void VideoPlayer::StopSound() {
    if (voice_ == 0) return;
    // The player may outlive the engine, so the mixer is reached only while one is current. voice_
    // is cleared either way.
    if (Engine::Current())
        if (AudioSystem* audio = CurrentSystem<AudioSystem>()) audio->mixer.Stop(voice_);
    voice_ = 0;
}

}  // namespace engine
