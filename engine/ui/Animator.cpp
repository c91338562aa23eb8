/*
 * Plays one clip at a time by scaling the object. SetTrigger only queues a name; Update takes the
 * first queued name that has a clip, restarts the time, and on later frames shows the curve until
 * the duration is reached. Awake has to record the base scale before that, since Show multiplies
 * it by the curve value.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_RECORD(AnimatorClip) {
    t.Field("trigger", &AnimatorClip::trigger);
    t.Field("duration", &AnimatorClip::duration);
    t.Field("scale", &AnimatorClip::scale);
}

ENGINE_REGISTER(Animator) {
    t.Field("clips", &Animator::clips);
    t.Field("ignoreTimeScale", &Animator::ignoreTimeScale);
    t.Method("SetTrigger", [](Animator& a, const Value& v) { a.SetTrigger(ValueAs<std::string>(v)); });
    t.Method("ResetTrigger", [](Animator& a, const Value& v) { a.ResetTrigger(ValueAs<std::string>(v)); });
}

void Animator::Awake() { baseScale_ = transform().localScale(); }

void Animator::SetTrigger(const std::string& name) {
    // A name already waiting is not added again, so setting it twice before Update takes it starts
    // one clip.
    if (!IsTriggerSet(name)) set_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(set_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(set_.begin(), set_.end(), name) != set_.end();
}

int Animator::timesFired(const std::string& name) const {
    for (const auto& [trigger, count] : fired_)
        if (trigger == name) return count;
    return 0;
}

const AnimatorClip* Animator::ClipFor(const std::string& trigger) const {
    for (const AnimatorClip& c : clips)
        if (c.trigger == trigger) return &c;
    return nullptr;
}

void Animator::Show(float t) {
    const AnimatorClip* clip = ClipFor(playing_);
    if (!clip || clip->scale.length() == 0) return;
    transform().SetLocalScale(baseScale_ * clip->scale.Evaluate(t));
}

void Animator::Update() {
    // A set trigger a clip listens to starts it, replacing the one playing.
    for (auto it = set_.begin(); it != set_.end(); ++it) {
        if (!ClipFor(*it)) continue;
        playing_ = *it;
        time_ = 0;
        auto count = std::find_if(fired_.begin(), fired_.end(), [&](const auto& f) { return f.first == playing_; });
        if (count == fired_.end())
            fired_.emplace_back(playing_, 1);
        else
            ++count->second;
        // Erasing invalidates the iterator, so the loop must end here; other queued triggers wait
        // for later frames, one per Update.
        set_.erase(it);
        Show(0);
        return;
    }
    if (playing_.empty()) return;
    const AnimatorClip* clip = ClipFor(playing_);
    time_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!clip || time_ >= clip->duration) {
        // Ends exactly on the curve's end value however far the frame overshot: at 0.52 s a 0.5 s
        // clip is evaluated at 0.5.
        if (clip) Show(clip->duration);
        playing_.clear();
        return;
    }
    Show(time_);
}

}  // namespace engine
