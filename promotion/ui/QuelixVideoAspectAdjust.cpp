/*
 * Works out each frame how large a picture should be shown in a limit area and writes that size to
 * its view. FreshImageSize reads the limit, then the picture's pixel size through sourceTexture,
 * passes both to FitSize and hands the result to the rectangle from adjustTargetRect. The public
 * size fields carry the last results over from frame to frame, so a missing picture leaves the
 * earlier source size in use.
 */
#include "promotion/ui/QuelixVideoAspectAdjust.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Textures.h"

ENGINE_REGISTER(QuelixVideoAspectAdjust) {
    t.Field("adjustType", &QuelixVideoAspectAdjust::adjustType);
    t.Field("limitAreaRect", &QuelixVideoAspectAdjust::limitAreaRect);
    t.Field("limitAreaSize", &QuelixVideoAspectAdjust::limitAreaSize);
    t.Field("videoPlayer", &QuelixVideoAspectAdjust::videoPlayer);
    t.Field("videoImage", &QuelixVideoAspectAdjust::videoImage);
    t.Field("spriteImage", &QuelixVideoAspectAdjust::spriteImage);
    t.Field("videoSourceSize", &QuelixVideoAspectAdjust::videoSourceSize);
    t.Field("sizeScale", &QuelixVideoAspectAdjust::sizeScale);
    t.Field("targetSize", &QuelixVideoAspectAdjust::targetSize);
    t.Method("FreshImageSize", &QuelixVideoAspectAdjust::FreshImageSize);
}

// The first reference that is set decides alone. A player without a frame yet gives no texture,
// and the images are not tried in its place.
engine::TexturePtr QuelixVideoAspectAdjust::sourceTexture() const {
    if (videoPlayer) return videoPlayer->texture();
    if (videoImage) return videoImage->texture ? videoImage->texture : engine::Textures::Load(videoImage->textureName);
    if (spriteImage) {
        const engine::Sprite& s = spriteImage->sprite;
        if (s.texture) return s.texture;
        return s.textureName.empty() ? nullptr : engine::Textures::Load(s.textureName);
    }
    return nullptr;
}

engine::RectTransform* QuelixVideoAspectAdjust::adjustTargetRect() {
    engine::SceneObject* owner = videoImage ? &videoImage->gameObject() : spriteImage ? &spriteImage->gameObject() : nullptr;
    if (!owner) return nullptr;
    // The rectangle is looked up again when the view changes to another object, and on each call
    // while none has been found.
    if (!adjustTarget_ || adjustTargetOwner_.get() != owner) {
        adjustTarget_ = owner->GetComponent<engine::RectTransform>();
        adjustTargetOwner_ = owner;
    }
    return adjustTarget_.get();
}

// For a 640 × 320 source in a 320 × 320 limit the scales are 0.5 and 1: FitInside gives 320 × 160,
// FitOutside 640 × 320, the rule between them (0.75) 480 × 240, and NoScaling 320 × 320, filling
// the limit without keeping the proportions.
engine::Vector2 QuelixVideoAspectAdjust::FitSize(AspectAdjustType type, engine::Vector2 source, engine::Vector2 limit,
                                                 engine::Vector3* scale) {
    const float sx = limit.x / source.x, sy = limit.y / source.y;
    float s;
    switch (type) {
        case AspectAdjustType::NoScaling:
            if (scale) *scale = {sx, sy, 0};
            return {std::ceil(source.x * sx), std::ceil(source.y * sy)};
        case AspectAdjustType::FitVertically: s = sy; break;
        case AspectAdjustType::FitHorizontally: s = sx; break;
        case AspectAdjustType::FitInside: s = std::min(sx, sy); break;
        case AspectAdjustType::FitOutside: s = std::max(sx, sy); break;
        default: s = (sx + sy) * 0.5f; break;
    }
    if (scale) *scale = {sx, sy, s};
    return {std::ceil(source.x * s), std::ceil(source.y * s)};
}

void QuelixVideoAspectAdjust::FreshImageSize() {
    if (limitAreaRect) limitAreaSize = limitAreaRect->rect().size();
    if (auto tex = sourceTexture(); tex && tex->width() > 0 && tex->height() > 0)
        videoSourceSize = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    // FitSize divides by both sides, so a zero size set through the public field has to stop here.
    if (videoSourceSize.x <= 0 || videoSourceSize.y <= 0) return;
    targetSize = FitSize(adjustType, videoSourceSize, limitAreaSize, &sizeScale);
    if (engine::RectTransform* rt = adjustTargetRect()) {
        rt->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, targetSize.x);
        rt->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, targetSize.y);
    }
}

void QuelixVideoAspectAdjust::Update() { FreshImageSize(); }

// The limit comes from this object and the view from its child, so the size written to the view is
// not read back as the next limit.
void QuelixVideoAspectAdjust::OnReset() {
    limitAreaRect = GetComponent<engine::RectTransform>();
    if (transform().childCount() == 0) return;
    engine::SceneObject& child = transform().GetChild(0)->gameObject();
    videoImage = child.GetComponent<engine::RawImage>();
    spriteImage = child.GetComponent<engine::Image>();
}
