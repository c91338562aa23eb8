#pragma once
// Plays a local video file into a texture. Prepare opens the file and decodes ahead on a worker
// thread of its own, so no frame of the game waits for the decoder; each frame the player takes
// the pictures that are due by then (playback time runs on unscaled time × playbackSpeed) and
// copies the newest into its texture. When the next picture is not decoded yet, playback time
// waits for it instead of skipping ahead.
//
// A location is a file path or a file URL ("file:///abs/clip.mp4"; "file:////abs/clip.mp4" too).
// A location it cannot open never prepares: an error line names it, isPlaying reads false and
// the texture stays empty. The end of the file raises loopPointReached; a looping player starts
// again from its first frame, another one stops there.
//
// Sound: with audioOutputMode AudioSource the first audio track (up to
// VideoDecoder::kMaxSoundSeconds) is decoded after the first picture and sounds through the audio mixer at the target audio source's volume and mute
// (read every frame), while the video plays.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/media/Texture2D.h"
#include "engine/media/VideoDecoder.h"

namespace engine {

enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };

class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer, Component)

public:
    static constexpr int kFramesAhead = 3;  // decoded pictures kept ready

    VideoSource source = VideoSource::VideoClip;
    std::string url;
    bool playOnAwake = true;
    bool waitForFirstFrame = true;
    bool isLooping = false;
    bool skipOnDrop = true;
    float playbackSpeed = 1;  // 0..10
    VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
    int controlledAudioTrackCount = 0;
    Event<> loopPointReached;  // the end of the file was reached

    ~VideoPlayer() override;

    void Prepare();
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isPrepared() const { return prepared_; }
    long frame() const { return frame_; }  // the frame shown, -1 before the first
    uint64_t frameCount() const { return info_.frameCount; }
    int width() const { return info_.width; }
    int height() const { return info_.height; }
    double frameRate() const { return info_.frameRate; }
    double time() const { return clock_; }
    int audioTrackCount() const { return info_.audioTrackCount; }
    // The picture shown; empty until the first picture of a prepared file.
    TexturePtr texture() const { return texture_; }
    // The location being played or prepared ("" while stopped).
    const std::string& openedUrl() const { return opened_; }
    bool hasFailed() const { return failed_; }
    // Pictures decoded and waiting, and whether the decoder reached the end of a file that does
    // not loop: for callers that wait for the worker (tests), never needed to play.
    int bufferedFrames() const;
    bool decodedToEnd() const;

    void SetPlaybackSpeed(float speed);
    void SetTargetAudioSource(int track, const Ref<AudioSource>& source);
    Ref<AudioSource> GetTargetAudioSource(int track) const;
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const;

protected:
    void OnEnable() override;  // plays when playOnAwake and a location is set
    void OnDisable() override;
    void Update() override;    // takes the pictures that are due and keeps the sound in step

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::atomic<bool> stop{false};  // also read by the sound decoding, between packets
        bool opened = false, failed = false, ended = false;
        bool looping = false;
        std::string error;
        std::vector<std::string> warnings;  // for the main thread to log: a cut sound, a broken picture
        VideoStreamInfo info;
        std::deque<VideoPicture> pictures;
        std::shared_ptr<const SoundClip> sound;  // decoded track, once ready
    };
    void StartWorker();
    void StopWorker();
    static void Work(std::shared_ptr<Shared> shared, std::string location, int soundRate);
    void Present(VideoPicture& picture);
    void UpdateSound();
    void StopSound();

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    std::string opened_;
    VideoStreamInfo info_;
    TexturePtr texture_;
    bool prepared_ = false, playing_ = false, paused_ = false, failed_ = false, ended_ = false;
    long frame_ = -1;
    double clock_ = 0;        // seconds into the current pass over the file
    double lastTime_ = -1;    // time of the picture shown
    VideoPicture due_;        // the newest picture taken this frame
    std::vector<Ref<AudioSource>> targets_;
    std::vector<bool> trackEnabled_;
    std::shared_ptr<const SoundClip> sound_;
    int voice_ = 0;
};

}  // namespace engine

ENGINE_ENUM(engine::VideoSource, {"VideoClip", engine::VideoSource::VideoClip}, {"Url", engine::VideoSource::Url})
ENGINE_ENUM(engine::VideoRenderMode, {"CameraFarPlane", engine::VideoRenderMode::CameraFarPlane},
            {"CameraNearPlane", engine::VideoRenderMode::CameraNearPlane},
            {"RenderTexture", engine::VideoRenderMode::RenderTexture},
            {"MaterialOverride", engine::VideoRenderMode::MaterialOverride},
            {"APIOnly", engine::VideoRenderMode::APIOnly})
ENGINE_ENUM(engine::VideoAudioOutputMode, {"None", engine::VideoAudioOutputMode::None},
            {"AudioSource", engine::VideoAudioOutputMode::AudioSource},
            {"Direct", engine::VideoAudioOutputMode::Direct}, {"APIOnly", engine::VideoAudioOutputMode::APIOnly})
