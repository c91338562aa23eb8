#pragma once
// The promotion video view: a video slot's event hands it the local path of a downloaded video
// (or "" when there is none); it copies the file into the app's own temporary cache, plays it in
// a loop through the engine's video player into a raw-image view, keeps the view black while no
// frame is there, and switches its state sets between the video-available and -unavailable look.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/Texture2D.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "promotion/ui/QuelixVideoPlayerStates.h"

class ColorAnimation;

class QuelixVideoPlayer : public engine::Component {
    ENGINE_COMPONENT(QuelixVideoPlayer, engine::Component)

public:
    static constexpr const char* fileUrlHead = "file:///";
    static constexpr const char* innerCacheFolder = "cacheQuelix/";

    bool _mute = false;
    std::string videoFilePath;
    std::string preVideoFilePath;
    engine::Ref<ColorAnimation> loadFaceAnimation;  // restarted whenever a new video starts
    engine::Ref<engine::RawImage> videoRawImage;
    engine::Ref<engine::VideoPlayer> videoCtrl;
    std::vector<engine::Ref<QuelixVideoPlayerStates>> playerState;
    engine::TexturePtr empty_VideoTexture;  // none set: a shared black texture

    // Plays the local file (copied first), or stops for "".
    void SetVideoFilePath(const std::string& path);
    void PlayVideo();
    // The view shows the current frame when one is there, else the black texture; the state
    // sets follow whether a location is set.
    void FreshState();
    void SetTexture(const engine::TexturePtr& texture);
    bool mute() const { return _mute; }
    void set_mute(bool value);
    void FreshMuteState();
    bool isPlaying() const { return videoCtrl && videoCtrl->isPlaying(); }

    static void SetMute(engine::VideoPlayer* videoCtrl, bool flag);
    static bool GetMute(engine::VideoPlayer* videoCtrl);
    // The copy in the temporary cache when there is one (made now when the source exists), else
    // originPath. The copy is written under a temporary name and renamed when complete, so a
    // copy cut short is never taken for a finished one.
    static std::string CheckCopyVideoFile(const std::string& originPath);
    static std::string GetInnerCacheFilePath(const std::string& originPath);
    static engine::TexturePtr BlackTexture();

protected:
    void Awake() override;   // finds or adds the video player and its audio source
    void Update() override;  // FreshState

private:
    engine::TexturePtr emptyTexture();
};
