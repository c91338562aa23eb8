/*
 * Plays a tween, or a sequence of them, by moving it to a position in time. Goto has Reach check
 * the target, the delay and the first start, then works out the loop and eased progress, writes it
 * through apply and runs the callbacks. A Sequence overrides Goto to hand its local time to its
 * children. Both end in Finish, and killed_ is the flag that stops further work, so it is tested
 * again after user callbacks.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A function-local static is built on first use, so modules can register aliases during static
// initialisation in any order.
std::vector<std::function<const Object*(const Object&)>>& Aliases() {
    static std::vector<std::function<const Object*(const Object&)>> aliases;
    return aliases;
}
}  // namespace

void AddTweenTargetAlias(std::function<const Object*(const Object&)> alias) { Aliases().push_back(std::move(alias)); }

const void* TweenKeyOf(const Object& object) {
    // Aliases are asked in registration order and the first non-null answer becomes the key.
    for (auto& a : Aliases())
        if (const Object* o = a(object)) return o;
    return &object;
}

void Tween::SetTargetObject(const Object& object) {
    target = TweenKeyOf(object);
    // The key may be another object's address, but the lifetime followed is that of the object
    // passed in.
    targetHandle = object.handle();
}

void Tween::Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const NullReferenceError&) {
        // The target went away under a callback: end the tween quietly.
        killed_ = true;
    } catch (const std::exception& e) {
        // Other errors are logged and the tween keeps playing.
        Log::Error(std::string("Tween ") + what + " failed: " + e.what());
    }
}

int Tween::CompletedLoops() const { return completed_ ? std::max(loops, 1) : lastLoop_; }

float Tween::FullDuration() const {
    if (loops < 0 && duration > 0) return std::numeric_limits<float>::infinity();
    return delay + std::max(duration, 0.0f) * static_cast<float>(std::max(loops, 1));
}

// With a shape that gives 0.75 at the midpoint, a backwards Yoyo loop is at 0.75 when t is 0.5,
// while YoyoInverse is at 0.25.
float Tween::Eased(float t, bool backwards) const {
    auto shape = [this](float x) { return curve ? curve->Evaluate(x) : EaseValue(ease, x, overshoot); };
    if (!backwards) return shape(t);
    if (loopType == LoopType::YoyoInverse) return 1 - shape(t);
    return shape(1 - t);
}

bool Tween::Reach(float pos, bool captureStart) {
    if (killed_ || completed_) return false;
    if (TargetGone()) {
        killed_ = true;
        return false;
    }
    // Stored before the delay test, so that time adds up while the tween waits.
    position_ = std::max(pos, 0.0f);
    if (position_ < delay) return false;
    if (!started_) {
        started_ = true;
        if (captureStart) Call(capture, "start");
        Call(onStart, "start callback");
        if (killed_) return false;
    }
    return true;
}

void Tween::Goto(float pos) {
    if (!Reach(pos, true)) return;
    const float elapsed = position_ - delay;
    const int loopCount = std::max(loops, 1);
    int loop = 0;
    float t = 1;
    bool done = false;
    if (duration <= 0) {
        loop = loops > 0 ? loops - 1 : 0;
        done = true;
    } else {
        // With delay 1, duration 2 and 3 loops, position 4.5 gives elapsed 3.5, loop 1 and t 0.75.
        // Position 7 gives loop 3, which is pulled back to the end of loop 2 and marks the tween
        // done.
        loop = static_cast<int>(std::floor(elapsed / duration));
        t = (elapsed - static_cast<float>(loop) * duration) / duration;
        if (loops >= 0 && loop >= loopCount) {
            loop = loopCount - 1;
            t = 1;
            done = true;
        }
    }
    const bool yoyo = loopType == LoopType::Yoyo || loopType == LoopType::YoyoInverse;
    const bool backwards = yoyo && (loop % 2 == 1);
    const float e = Eased(std::clamp(t, 0.0f, 1.0f), backwards);
    if (apply) {
        const int step = loopType == LoopType::Incremental ? loop : 0;
        Call([&] { apply(e, step); }, "update");
        if (killed_) return;
    }
    // One long step can cross several loops, and each crossing gets its callback. The final loop's
    // comes from Finish: a jump over 3 loops runs two here and one there.
    while (lastLoop_ < loop) {
        ++lastLoop_;
        Call(onStepComplete, "step callback");
    }
    Call(onUpdate, "update callback");
    if (done && !killed_) Finish();
}

void Tween::Finish() {
    // Set before the callbacks, so one that calls Complete or Goto on this tween returns early.
    completed_ = true;
    lastLoop_ = std::max(loops, 1);
    Call(onStepComplete, "step callback");
    Call(onComplete, "completion callback");
    killed_ = true;
    Call(onKill, "kill callback");
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    // Completing has already ended a finite tween; an endless one ignores Complete and is stopped
    // below.
    if (killed_) return;
    killed_ = true;
    Call(onKill, "kill callback");
}

void Tween::Complete() {
    if (killed_ || completed_) return;
    if (std::isinf(FullDuration())) return;
    Goto(FullDuration());
}

// ---- Sequence --------------------------------------------------------------------------------
Sequence::Sequence() {
    duration = 0;
    ease = Ease::Linear;
}

void Sequence::Place(float start, const std::shared_ptr<Tween>& t) {
    if (!t) return;
    t->inSequence_ = true;
    items_.push_back({start, t});
    // The length is read now, so set duration, delay and loops before placing. A 1 second tween
    // with delay 0.5 placed at 2 moves the end to 3.5.
    end_ = std::max(end_, start + t->FullDuration());
}

void Sequence::Append(const std::shared_ptr<Tween>& t) {
    lastStart_ = end_;
    Place(end_, t);
}

void Sequence::AppendInterval(float seconds) { end_ += std::max(seconds, 0.0f); }

void Sequence::AppendCallback(std::function<void()> fn) { InsertCallback(end_, std::move(fn)); }

void Sequence::Insert(float atTime, const std::shared_ptr<Tween>& t) { Place(std::max(atTime, 0.0f), t); }

void Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    auto cb = std::make_shared<Tween>();
    cb->duration = 0;
    cb->onComplete = std::move(fn);
    Place(std::max(atTime, 0.0f), cb);
}

void Sequence::Join(const std::shared_ptr<Tween>& t) { Place(lastStart_, t); }

void Sequence::Prepend(const std::shared_ptr<Tween>& t) {
    if (!t) return;
    const float shift = t->FullDuration();
    // Items at 0 and 2 become 1.5 and 3.5 after prepending 1.5 seconds, and a following Join
    // starts beside the new first item.
    for (auto& item : items_) item.start += shift;
    end_ += shift;
    lastStart_ = 0;
    Place(0, t);
}

void Sequence::PrependInterval(float seconds) {
    const float shift = std::max(seconds, 0.0f);
    for (auto& item : items_) item.start += shift;
    end_ += shift;
}

float Sequence::FullDuration() const { return delay + end_; }

void Sequence::Goto(float pos) {
    if (!Reach(pos, false)) return;
    const float local = position_ - delay;
    for (size_t i = 0; i < items_.size() && !killed_; ++i) {
        Item item = items_[i];  // a callback may add to the sequence
        // Children run in list order, not by start time; finished ones return at once.
        if (local >= item.start) item.tween->Goto(local - item.start);
    }
    if (killed_) return;
    Call(onUpdate, "update callback");
    if (local >= end_ && !killed_) Finish();
}

}  // namespace engine
