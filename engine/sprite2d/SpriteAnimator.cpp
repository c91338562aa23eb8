/*
 * Turns elapsed time into a sprite frame. Play picks a clip by name and resets the clock; Update
 * adds the frame's delta, derives a step from the total time and the clip's fps, and maps it to a
 * frame by wrap mode. Show clamps that frame and hands it to the renderer. As steps come from
 * total time, a slow frame skips ahead instead of slowing the clip.
 */
#include "engine/sprite2d/SpriteAnimator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serde.h"
#include "engine/core/Time.h"
#include "engine/sprite2d/SpriteRenderer.h"

namespace engine {

ENGINE_REGISTER_RECORD(SpriteAnimationClip) {
    t.Field("name", &SpriteAnimationClip::name);
    t.Field("frames", &SpriteAnimationClip::frames);
    t.Field("fps", &SpriteAnimationClip::fps);
    t.Field("wrapMode", &SpriteAnimationClip::wrapMode);
}

ENGINE_REGISTER(SpriteAnimator) {
    t.Field("clips", &SpriteAnimator::clips);
    t.Field("defaultClip", &SpriteAnimator::defaultClip);
    t.Field("playAutomatically", &SpriteAnimator::playAutomatically);
    t.Field("ignoreTimeScale", &SpriteAnimator::ignoreTimeScale);
    t.Field("sprite", &SpriteAnimator::sprite);
    t.Field("onCompleted", &SpriteAnimator::onCompleted);
    t.Method("Play", [](SpriteAnimator& a, const Value& v) {
        if (HasValue(v))
            a.Play(ValueAs<std::string>(v));
        else
            a.Play();
    });
    t.Method("Stop", &SpriteAnimator::Stop);
}

void SpriteAnimator::Awake() {
    if (!sprite) sprite = gameObject().GetComponent<SpriteRenderer>();
}

void SpriteAnimator::Start() {
    // A clip already started, say from another component's Awake, is left running rather than
    // restarted.
    if (playAutomatically && !playing_) Play();
}

bool SpriteAnimator::Play() {
    if (defaultClip.empty() && !clips.empty()) return Play(clips.front().name);
    return Play(defaultClip);
}

bool SpriteAnimator::Play(const std::string& name) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            clip_ = static_cast<int>(i);
            clipTime_ = 0;
            playing_ = true;
            paused_ = false;
            Show(0);
            if (clips[i].wrapMode == SpriteWrapMode::Single) {
                // Cleared before the event, so a listener that calls Play again leaves the new
                // clip running.
                playing_ = false;
                onCompleted.Invoke(Ref<SpriteAnimator>(this));
            }
            return true;
        }
    // An unknown name leaves the current clip and its playing state as they were.
    Log::Error("SpriteAnimator on " + gameObject().name + " has no clip \"" + name + "\"", this);
    return false;
}

void SpriteAnimator::Stop() { playing_ = false; }

bool SpriteAnimator::IsPlaying(const std::string& name) const {
    const SpriteAnimationClip* c = CurrentClip();
    return Playing() && c && c->name == name;
}

const SpriteAnimationClip* SpriteAnimator::CurrentClip() const {
    // clip_ is -1 before the first successful Play and may outrun a shortened clips. The pointer
    // is good only until clips changes.
    return clip_ >= 0 && clip_ < static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(clip_)] : nullptr;
}

// The clock is untouched, so a clip still playing picks its frame from clipTime_ again at the next
// Update.
void SpriteAnimator::SetFrame(int frame) { Show(frame); }

void SpriteAnimator::Show(int frame) {
    const SpriteAnimationClip* c = CurrentClip();
    if (!c || c->frames.empty()) return;
    frame_ = std::clamp(frame, 0, static_cast<int>(c->frames.size()) - 1);
    if (sprite) sprite->SetSprite(c->frames[static_cast<size_t>(frame_)]);
}

void SpriteAnimator::Update() {
    if (!Playing()) return;
    const SpriteAnimationClip* c = CurrentClip();
    if (!c || c->frames.empty() || c->fps <= 0) return;
    clipTime_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const int n = static_cast<int>(c->frames.size());
    const int step = static_cast<int>(std::floor(clipTime_ * c->fps));
    switch (c->wrapMode) {
        case SpriteWrapMode::Loop:
            Show(step % n);
            break;
        case SpriteWrapMode::PingPong: {
            // The end frames are not shown twice: with 4 frames the period is 6 and steps 0 to 5
            // show 0, 1, 2, 3, 2, 1. One frame would give a period of 0, so 1 keeps the modulo
            // valid.
            const int period = n > 1 ? 2 * n - 2 : 1;
            const int k = step % period;
            Show(k < n ? k : period - k);
            break;
        }
        case SpriteWrapMode::Once:
        case SpriteWrapMode::Single:
            // The last frame gets its full time: 4 frames at 10 fps finish at 0.4 s, not at 0.3 s
            // when frame 3 appears.
            if (step >= n) {
                Show(n - 1);
                playing_ = false;
                onCompleted.Invoke(Ref<SpriteAnimator>(this));
            } else {
                Show(step);
            }
            break;
    }
}

}  // namespace engine
