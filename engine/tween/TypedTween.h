#pragma once
// Typed tweens: one function per kind of value, chained settings, sequences and delayed calls.
// Defaults: ease out-quad, one play, no delay, every frame on scaled time.
//
//   using namespace engine;
//   tw::LocalMove(item, Vector3(-4.3f, 0, -0.5f), 0.5f).SetUpdate(true).OnComplete([] { ... });
//   auto seq = tw::Sequence();
//   seq.Append(tw::To(getAlpha, setAlpha, 1.0f, 0.5f)).AppendInterval(2).AppendCallback(done);
//   tw::DelayedCall(0.5f, [] { ... }, /*ignoreTimeScale*/ true);
//
// The canvas toolkit adds its own kinds (anchored position, size, colour, fade) in engine/ui.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Fast: Euler angles the short way, never beyond 360; FastBeyond360: exactly from the present
// angles to the given ones; WorldAxisAdd / LocalAxisAdd: the angles are added about world or own axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

namespace tw {

class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<Tween> tween) : t_(std::move(tween)) {}

    TweenRef& SetEase(Ease ease);
    TweenRef& SetEase(const AnimationCurve& curve);
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenRef& SetDelay(float seconds);
    TweenRef& SetUpdate(bool ignoreTimeScale);
    TweenRef& SetUpdate(TweenUpdate update);
    TweenRef& SetRelative(bool relative = true);
    TweenRef& SetId(std::string id);
    TweenRef& SetTarget(const Object& target);
    TweenRef& OnStart(std::function<void()> fn);
    TweenRef& OnUpdate(std::function<void()> fn);
    TweenRef& OnStepComplete(std::function<void()> fn);
    TweenRef& OnComplete(std::function<void()> fn);
    TweenRef& OnKill(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    bool IsActive() const { return t_ && t_->IsActive(); }
    bool IsPlaying() const { return t_ && t_->IsPlaying(); }
    bool IsComplete() const { return t_ && t_->IsComplete(); }
    const std::shared_ptr<Tween>& get() const { return t_; }
    explicit operator bool() const { return static_cast<bool>(t_); }

protected:
    std::shared_ptr<Tween> t_;
};

class SequenceRef : public TweenRef {
public:
    SequenceRef() = default;
    explicit SequenceRef(std::shared_ptr<engine::Sequence> s) : TweenRef(s), s_(std::move(s)) {}
    SequenceRef& Append(const TweenRef& t);
    SequenceRef& AppendInterval(float seconds);
    SequenceRef& AppendCallback(std::function<void()> fn);
    SequenceRef& Insert(float atTime, const TweenRef& t);
    SequenceRef& InsertCallback(float atTime, std::function<void()> fn);
    SequenceRef& Join(const TweenRef& t);
    SequenceRef& Prepend(const TweenRef& t);
    SequenceRef& PrependInterval(float seconds);
    float Duration() const { return s_ ? s_->FullDuration() : 0; }

private:
    std::shared_ptr<engine::Sequence> s_;
};

// Any value through a getter and a setter.
TweenRef To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenRef To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
TweenRef To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
TweenRef To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// Transforms; the transform is the target.
TweenRef Move(Transform& t, Vector3 end, float duration);
TweenRef LocalMove(Transform& t, Vector3 end, float duration);
TweenRef Scale(Transform& t, Vector3 end, float duration);
TweenRef Scale(Transform& t, float end, float duration);
TweenRef Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenRef LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);

SequenceRef Sequence();
// A timer that calls fn once after delay seconds (unscaled unless told otherwise).
TweenRef DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

int Kill(const Object& target, bool complete = false);
int Complete(const Object& target);
int KillById(const std::string& id, bool complete = false);
bool IsTweening(const Object& target);

// Registers a tween made elsewhere (by a toolkit's own typed function) with the system.
TweenRef Start(std::shared_ptr<Tween> tween);

}  // namespace tw
}  // namespace engine

ENGINE_ENUM(engine::RotateMode, {"Fast", engine::RotateMode::Fast},
            {"FastBeyond360", engine::RotateMode::FastBeyond360}, {"WorldAxisAdd", engine::RotateMode::WorldAxisAdd},
            {"LocalAxisAdd", engine::RotateMode::LocalAxisAdd})
