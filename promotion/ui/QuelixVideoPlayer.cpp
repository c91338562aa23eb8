/*
 * Plays one video at a time into a raw-image view and keeps the view, the state sets and the sound
 * in step with it. SetVideoFilePath turns a path into a location and calls PlayVideo, which starts
 * or stops the player; after that FreshState, run by Update, asks the player each frame what to
 * show. An empty videoFilePath means no video for both the picture and the state sets. Awake has
 * to settle the player and its audio source before a video can be heard or muted. The last part
 * fits a picture's size into a limit area.
 */
#include "promotion/ui/QuelixVideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSource.h"
#include "engine/media/Textures.h"
#include "ui/ColorAnimation.h"

namespace fs = std::filesystem;

ENGINE_REGISTER(QuelixVideoPlayer) {
    t.Field("_mute", &QuelixVideoPlayer::_mute);
    t.Field("videoFilePath", &QuelixVideoPlayer::videoFilePath);
    t.Field("preVideoFilePath", &QuelixVideoPlayer::preVideoFilePath);
    t.Field("loadFaceAnimation", &QuelixVideoPlayer::loadFaceAnimation);
    t.Field("videoRawImage", &QuelixVideoPlayer::videoRawImage);
    t.Field("videoCtrl", &QuelixVideoPlayer::videoCtrl);
    t.Field("playerState", &QuelixVideoPlayer::playerState);
    t.Field("empty_VideoTexture", &QuelixVideoPlayer::empty_VideoTexture);
    t.Method("SetVideoFilePath", &QuelixVideoPlayer::SetVideoFilePath);
    t.Method("PlayVideo", &QuelixVideoPlayer::PlayVideo);
    t.Method("FreshState", &QuelixVideoPlayer::FreshState);
    t.Method("FreshMuteState", &QuelixVideoPlayer::FreshMuteState);
}

namespace {
// An empty head matches nothing here; rfind alone would find it at position 0 of every string, and
// an empty platform folder would then make each path count as inside the app.
bool StartsWith(const std::string& s, const std::string& head) { return !head.empty() && s.rfind(head, 0) == 0; }
}  // namespace

// Built on the first call and then shared by every view without a texture of its own, so a change
// to its pixels would show in all of them.
engine::TexturePtr QuelixVideoPlayer::BlackTexture() {
    static engine::TexturePtr black = [] {
        auto t = std::make_shared<engine::Texture2D>(4, 4, engine::TextureFormat::RGB24);
        t->name = "QuelixVideoPlayer.black";
        return t;
    }();
    return black;
}

engine::TexturePtr QuelixVideoPlayer::emptyTexture() { return empty_VideoTexture ? empty_VideoTexture : BlackTexture(); }

// ---- set-up ---------------------------------------------------------------------------------------

void QuelixVideoPlayer::Awake() {
    if (!videoCtrl) videoCtrl = GetComponentInChildren<engine::VideoPlayer>(true);
    if (!videoCtrl) videoCtrl = gameObject().AddComponent<engine::VideoPlayer>();
    engine::VideoPlayer& v = *videoCtrl;
    v.source = engine::VideoSource::Url;
    v.playOnAwake = false;
    v.waitForFirstFrame = true;
    v.isLooping = true;
    v.audioOutputMode = engine::VideoAudioOutputMode::AudioSource;
    v.renderMode = engine::VideoRenderMode::APIOnly;
    // A player that already reports audio tracks keeps its own wiring. Otherwise track 0 is sent
    // to an audio source on this object.
    if (v.audioTrackCount() == 0) {
        auto source = GetComponent<engine::AudioSource>();
        if (!source) {
            source = gameObject().AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
        }
        // A source found on the object may be set to start by itself, so this is switched off for
        // it as well.
        source->playOnAwake = false;
        v.EnableAudioTrack(0, true);
        v.SetTargetAudioSource(0, source);
        // SetMute and GetMute loop up to this count; at 0 they would not reach the source just
        // attached.
        v.controlledAudioTrackCount = 1;
    }
    // Comes after the wiring, because the stored mute flag can only be passed to a source that is
    // already attached.
    FreshMuteState();
    if (enabled()) {
        v.playOnAwake = true;
        FreshState();
    }
}

void QuelixVideoPlayer::Update() { FreshState(); }

// ---- paths and copies -----------------------------------------------------------------------------

std::string QuelixVideoPlayer::GetInnerCacheFilePath(const std::string& originPath) {
    if (originPath.empty()) return originPath;
    return (fs::path(engine::App::temporaryCachePath()) / innerCacheFolder / fs::path(originPath).filename()).string();
}

std::string QuelixVideoPlayer::CheckCopyVideoFile(const std::string& originPath) {
    if (originPath.empty()) return originPath;
    const std::string copy = GetInnerCacheFilePath(originPath);
    std::error_code ec;
    // An existing copy is used as it is, without comparing it to the source. A path that already
    // names the copy is not copied onto itself, and one that is no regular file is passed back
    // unchanged unless a copy exists.
    if (copy != originPath && !fs::exists(copy, ec) && fs::is_regular_file(originPath, ec)) {
        const fs::path part = copy + ".part";
        try {
            fs::create_directories(fs::path(copy).parent_path());
            // A copy left half-written by an earlier run is overwritten, never renamed into place.
            fs::copy_file(originPath, part, fs::copy_options::overwrite_existing);
            // The partial file lies in the same folder as the copy, so the rename stays within one
            // file system and does not have to move data.
            fs::rename(part, copy);
        } catch (const std::exception& e) {
            // The error-code form does not throw a file-system error, so a failed clean-up still
            // reaches the log line and the fallback below.
            fs::remove(part, ec);
            engine::Log::Error("QuelixCache --> Copy File from " + originPath + " To InnerCache :" + copy +
                               " Error. -> " + e.what());
        }
    }
    // After a failed copy this finds no file and hands back the source, so the video can still be
    // tried from its first place.
    return fs::exists(copy, ec) ? copy : originPath;
}

void QuelixVideoPlayer::SetVideoFilePath(const std::string& path) {
    const std::string local = CheckCopyVideoFile(path);
    // Paths in the app's cache or streaming folder go to the player as plain paths; others, such
    // as a source whose copy failed, get the file scheme. An empty path stays empty, which
    // PlayVideo takes as the order to stop.
    const bool inApp = StartsWith(local, engine::App::temporaryCachePath()) ||
                       StartsWith(local, engine::App::streamingAssetsPath());
    videoFilePath = !local.empty() && !inApp ? fileUrlHead + local : local;
    PlayVideo();
}

// ---- playing --------------------------------------------------------------------------------------

void QuelixVideoPlayer::PlayVideo() {
    // Brings the state sets in line with the new location before the early returns below.
    FreshState();
    if (videoFilePath.empty()) {
        preVideoFilePath = videoFilePath;
        if (videoCtrl) videoCtrl->Stop();
        SetTexture(emptyTexture());
        return;
    }
    // Setting the running video again does not restart it. The same location is started anew if
    // the player has stopped.
    if (videoFilePath == preVideoFilePath && isPlaying()) return;
    if (loadFaceAnimation) loadFaceAnimation->StartTween();
    // Blanks the view before the switch, so the previous video's last picture does not stand in
    // while the new one loads.
    SetTexture(emptyTexture());
    if (videoCtrl) {
        videoCtrl->url = videoFilePath;
        videoCtrl->Play();
    }
    preVideoFilePath = videoFilePath;
}

void QuelixVideoPlayer::FreshState() {
    // isPlaying also checks that videoCtrl is set, so it must stay ahead of the texture call. A
    // player that runs but has no frame yet gives null and falls through to the empty texture.
    engine::TexturePtr frame = !videoFilePath.empty() && isPlaying() ? videoCtrl->texture() : nullptr;
    SetTexture(frame ? frame : emptyTexture());
    // The sets follow the location and not the frame, so they already show the available look
    // while the picture is still loading.
    for (const auto& s : playerState)
        if (s) s->SetTargetState(!videoFilePath.empty());
}

void QuelixVideoPlayer::SetTexture(const engine::TexturePtr& texture) {
    // FreshState comes through here every frame; the view is written only when the texture
    // differs.
    if (videoRawImage && videoRawImage->texture != texture) videoRawImage->texture = texture;
}

// ---- sound ----------------------------------------------------------------------------------------

void QuelixVideoPlayer::set_mute(bool value) {
    if (_mute != value) _mute = value;
    // Passed on even when the value is unchanged, which also brings a source attached or altered
    // since then back to the stored flag.
    SetMute(videoCtrl.get(), _mute);
}

void QuelixVideoPlayer::FreshMuteState() { SetMute(videoCtrl.get(), _mute); }

namespace {
// The two checks of every sound call; false after the error line.
bool CheckSoundOutput(engine::VideoPlayer* videoCtrl) {
    if (!videoCtrl) {
        engine::Log::Error(" -> Null videoCtrl gameobject ");
        return false;
    }
    const auto mode = videoCtrl->audioOutputMode;
    // Muting acts on audio sources, so a mode that sends sound elsewhere is refused with an error
    // line. None is let through without one.
    if (mode != engine::VideoAudioOutputMode::None && mode != engine::VideoAudioOutputMode::AudioSource) {
        engine::Log::Error(videoCtrl->gameObject().name + " -> Error videoCtrl.audioOutputMode of " +
                               engine::EnumName(mode),
                           videoCtrl);
        return false;
    }
    return true;
}
}  // namespace

void QuelixVideoPlayer::SetMute(engine::VideoPlayer* videoCtrl, bool flag) {
    if (!CheckSoundOutput(videoCtrl)) return;
    // Covers the controlled tracks only; a track without a source is skipped.
    for (int i = 0; i < videoCtrl->controlledAudioTrackCount; ++i)
        if (auto source = videoCtrl->GetTargetAudioSource(i)) source->SetMute(flag);
}

// The first controlled track with a source answers for all, which holds as long as the sources are
// muted together through SetMute. False is also the answer when the check fails or no source is
// attached.
bool QuelixVideoPlayer::GetMute(engine::VideoPlayer* videoCtrl) {
    if (!CheckSoundOutput(videoCtrl)) return false;
    for (int i = 0; i < videoCtrl->controlledAudioTrackCount; ++i)
        if (auto source = videoCtrl->GetTargetAudioSource(i)) return source->mute;
    return false;
}

// ---- the fitting rule ---------------------------------------------------------------------------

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

// With a player set, its texture is the only one asked for; null until a frame exists, which makes
// FreshImageSize keep the earlier source size.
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
    // Keeping the owner beside the rectangle shows when the view reference was pointed at another
    // object; the cached rectangle would otherwise still be that of the old view.
    if (!adjustTarget_ || adjustTargetOwner_.get() != owner) {
        adjustTarget_ = owner->GetComponent<engine::RectTransform>();
        adjustTargetOwner_ = owner;
    }
    return adjustTarget_.get();
}

// A 400 × 200 source in a 100 × 100 limit has the scales 0.25 and 0.5: FitHorizontally gives 100 ×
// 50, FitVertically 200 × 100. Neither source side may be zero.
engine::Vector2 QuelixVideoAspectAdjust::FitSize(AspectAdjustType type, engine::Vector2 source, engine::Vector2 limit,
                                                 engine::Vector3* scale) {
    const float sx = limit.x / source.x, sy = limit.y / source.y;
    float s;
    switch (type) {
        case AspectAdjustType::NoScaling:
            // Each axis takes its own scale, so no single one is chosen and z is reported as 0.
            if (scale) *scale = {sx, sy, 0};
            return {std::ceil(source.x * sx), std::ceil(source.y * sy)};
        case AspectAdjustType::FitVertically: s = sy; break;
        case AspectAdjustType::FitHorizontally: s = sx; break;
        case AspectAdjustType::FitInside: s = std::min(sx, sy); break;
        case AspectAdjustType::FitOutside: s = std::max(sx, sy); break;
        // The mean of both scales, also used for a value outside the enum; for 400 × 200 in 100 ×
        // 100 it is 0.375, giving 150 × 75.
        default: s = (sx + sy) * 0.5f; break;
    }
    if (scale) *scale = {sx, sy, s};
    // Rounding up can exceed the exact size by less than one unit: 1000 × 333 at 0.5 becomes 500 ×
    // 167.
    return {std::ceil(source.x * s), std::ceil(source.y * s)};
}

void QuelixVideoAspectAdjust::FreshImageSize() {
    // A limit rectangle overwrites limitAreaSize on every call; a size set by hand lasts only
    // without one.
    if (limitAreaRect) limitAreaSize = limitAreaRect->rect().size();
    if (auto tex = sourceTexture(); tex && tex->width() > 0 && tex->height() > 0)
        videoSourceSize = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    if (videoSourceSize.x <= 0 || videoSourceSize.y <= 0) return;
    targetSize = FitSize(adjustType, videoSourceSize, limitAreaSize, &sizeScale);
    if (engine::RectTransform* rt = adjustTargetRect()) {
        rt->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, targetSize.x);
        rt->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, targetSize.y);
    }
}

void QuelixVideoAspectAdjust::Update() { FreshImageSize(); }

void QuelixVideoAspectAdjust::OnReset() {
    limitAreaRect = GetComponent<engine::RectTransform>();
    // Without a child the view references keep what they had.
    if (transform().childCount() == 0) return;
    engine::SceneObject& child = transform().GetChild(0)->gameObject();
    videoImage = child.GetComponent<engine::RawImage>();
    spriteImage = child.GetComponent<engine::Image>();
}
