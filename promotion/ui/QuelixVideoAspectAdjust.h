#pragma once
// Sizes a video view (or a picture) inside a limit area by a fitting rule, every frame, from the
// picture's own size: the video player's frame, else the raw-image view's texture, else the
// picture's sprite. Until a picture of a real size is known the last known size stays (100 × 100
// at first), so an empty source never divides by zero.
#include "engine/core/Core.h"
#include "engine/media/Texture2D.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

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
