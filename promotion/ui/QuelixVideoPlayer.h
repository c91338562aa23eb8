#pragma once
// The promotion video view: a video slot's event hands it the local path of a downloaded video
// (or "" when there is none); it copies the file into the app's own temporary cache, plays it in
// a loop through the engine's video player into a raw-image view, keeps the view black while no
// frame is there, and switches its state sets between the video-available and -unavailable look.
// Beside it, the rule that fits the view's picture into its area.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/Texture2D.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

// Sizes a video view (or a picture) inside a limit area by a fitting rule, every frame, from the
// picture's own size: the video player's frame, else the raw-image view's texture, else the
// picture's sprite. Until a picture of a real size is known the last known size stays (100 × 100
// at first), so an empty source never divides by zero.
enum class AspectAdjustType {
    NoScaling = 0,
    FitVertically = 1,
    FitHorizontally = 2,
    FitInside = 3,
    FitOutside = 4,
    FitBetweenInsideAndOutSide = 5
};

class QuelixVideoAspectAdjust : public engine::Component {
    ENGINE_COMPONENT(QuelixVideoAspectAdjust, engine::Component)

public:
    AspectAdjustType adjustType = AspectAdjustType::NoScaling;
    engine::Ref<engine::RectTransform> limitAreaRect;
    engine::Vector2 limitAreaSize{96, 96};
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::RawImage> videoImage;
    engine::Ref<engine::Image> spriteImage;
    engine::Vector2 videoSourceSize{100, 100};
    engine::Vector3 sizeScale{1, 1, 0};  // x and y: per-axis scales; z: the scale chosen
    engine::Vector2 targetSize{100, 100};

    void FreshImageSize();
    // The view to size: the raw-image view's rectangle, else the picture's; none without a view.
    engine::RectTransform* adjustTargetRect();
    engine::TexturePtr sourceTexture() const;
    // The size a source gets in a limit area under a rule (single precision, taken up to whole
    // numbers); scale receives the per-axis scales and the one chosen.
    static engine::Vector2 FitSize(AspectAdjustType type, engine::Vector2 source, engine::Vector2 limit,
                                   engine::Vector3* scale = nullptr);

protected:
    void Update() override;  // FreshImageSize
    void OnReset() override;  // the limit area is its own rectangle, the views those of its first child

private:
    engine::Ref<engine::RectTransform> adjustTarget_;
    engine::Ref<engine::SceneObject> adjustTargetOwner_;
};

ENGINE_ENUM(AspectAdjustType, {"NoScaling", AspectAdjustType::NoScaling},
            {"FitVertically", AspectAdjustType::FitVertically}, {"FitHorizontally", AspectAdjustType::FitHorizontally},
            {"FitInside", AspectAdjustType::FitInside}, {"FitOutside", AspectAdjustType::FitOutside},
            {"FitBetweenInsideAndOutSide", AspectAdjustType::FitBetweenInsideAndOutSide})
