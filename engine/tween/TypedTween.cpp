/*
 * Offers the chainable front end over the tween core. The To, transform and DelayedCall functions
 * build a Tween and pass it to Start, which registers it with TweenSystem and returns a TweenRef
 * for further settings. Registration comes before those settings, which works because nothing
 * moves until the system's next pass. A ref that holds no tween ignores its calls, and every path
 * that registers or looks up a tween needs a running engine, since TweenSystem::Get throws without
 * one.
 */
#include "engine/tween/TypedTween.h"

#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine::tw {

// ---- TweenRef --------------------------------------------------------------------------------
#define TW_SET(stmt) \
    if (t_) {        \
        stmt;        \
    }                \
    return *this

// The curve is dropped because Tween::Eased prefers a curve over the ease whenever one is set.
TweenRef& TweenRef::SetEase(Ease ease) { TW_SET(t_->ease = ease; t_->curve.reset()); }
TweenRef& TweenRef::SetEase(const AnimationCurve& curve) {
    // The curve is copied, so the caller's own may change or go away while the tween plays.
    TW_SET(t_->curve = std::make_shared<AnimationCurve>(curve));
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    // Zero loops is stored as one; a negative count plays endlessly.
    TW_SET(t_->loops = loops == 0 ? 1 : loops; t_->loopType = type);
}
TweenRef& TweenRef::SetDelay(float seconds) { TW_SET(t_->delay = seconds); }
TweenRef& TweenRef::SetUpdate(bool ignoreTimeScale) {
    TW_SET(t_->update = ignoreTimeScale ? TweenUpdate::Unscaled : TweenUpdate::Scaled);
}
TweenRef& TweenRef::SetUpdate(TweenUpdate update) { TW_SET(t_->update = update); }
TweenRef& TweenRef::SetRelative(bool relative) { TW_SET(t_->relative = relative); }
TweenRef& TweenRef::SetId(std::string id) { TW_SET(t_->id = std::move(id)); }
// Sets both the key that Kill and Complete match and the lifetime the tween follows, so it ends
// once this object is destroyed.
TweenRef& TweenRef::SetTarget(const Object& target) { TW_SET(t_->SetTargetObject(target)); }
TweenRef& TweenRef::OnStart(std::function<void()> fn) { TW_SET(t_->onStart = std::move(fn)); }
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) { TW_SET(t_->onUpdate = std::move(fn)); }
TweenRef& TweenRef::OnStepComplete(std::function<void()> fn) { TW_SET(t_->onStepComplete = std::move(fn)); }
TweenRef& TweenRef::OnComplete(std::function<void()> fn) { TW_SET(t_->onComplete = std::move(fn)); }
TweenRef& TweenRef::OnKill(std::function<void()> fn) { TW_SET(t_->onKill = std::move(fn)); }
#undef TW_SET

void TweenRef::Kill(bool complete) {
    if (t_) t_->Kill(complete);
}
void TweenRef::Complete() {
    if (t_) t_->Complete();
}
void TweenRef::Pause() {
    if (t_) t_->Pause();
}
void TweenRef::Play() {
    if (t_) t_->Play();
}

// ---- SequenceRef -----------------------------------------------------------------------------
SequenceRef& SequenceRef::Append(const TweenRef& t) {
    // The tween was already registered by Start. Placing it marks it as a sequence child, so the
    // system stops driving it and drops it from its list.
    if (s_) s_->Append(t.get());
    return *this;
}
SequenceRef& SequenceRef::AppendInterval(float seconds) {
    if (s_) s_->AppendInterval(seconds);
    return *this;
}
SequenceRef& SequenceRef::AppendCallback(std::function<void()> fn) {
    if (s_) s_->AppendCallback(std::move(fn));
    return *this;
}
SequenceRef& SequenceRef::Insert(float atTime, const TweenRef& t) {
    if (s_) s_->Insert(atTime, t.get());
    return *this;
}
SequenceRef& SequenceRef::InsertCallback(float atTime, std::function<void()> fn) {
    if (s_) s_->InsertCallback(atTime, std::move(fn));
    return *this;
}
SequenceRef& SequenceRef::Join(const TweenRef& t) {
    // Starts together with the item appended last, so two appended tweens of 1 second followed by
    // a Join put the joined one at 1.
    if (s_) s_->Join(t.get());
    return *this;
}
SequenceRef& SequenceRef::Prepend(const TweenRef& t) {
    if (s_) s_->Prepend(t.get());
    return *this;
}
SequenceRef& SequenceRef::PrependInterval(float seconds) {
    if (s_) s_->PrependInterval(seconds);
    return *this;
}

// ---- values ----------------------------------------------------------------------------------
TweenRef Start(std::shared_ptr<Tween> tween) { return TweenRef(TweenSystem::Get().Add(std::move(tween))); }

namespace {
template <class V>
TweenRef MakeTo(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
    // The lambda adapts a setter taking its value by copy to the const reference form passed to
    // MakeValueTween. No object is involved, so call SetTarget if the tween should end with one or
    // be found by Kill.
    return Start(MakeValueTween<V>(
        std::move(get), [set](const V& v) { set(v); }, end, duration));
}
}  // namespace

TweenRef To(std::function<float()> g, std::function<void(float)> s, float end, float d) { return MakeTo(g, s, end, d); }
TweenRef To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return MakeTo(g, s, end, d);
}
TweenRef To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return MakeTo(g, s, end, d);
}
TweenRef To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) { return MakeTo(g, s, end, d); }

// ---- transforms ------------------------------------------------------------------------------
namespace {
TweenRef TransformVector(Transform& t, Vector3 end, float duration, Vector3 (Transform::*get)() const,
                         void (Transform::*set)(const Vector3&), bool shortest = false) {
    // The lambdas outlive this call, so they hold a Ref instead of the reference. Setting the
    // target object below makes Reach end the tween before it would read or write a destroyed
    // transform.
    Ref<Transform> ref(&t);
    auto tween = MakeValueTween<Vector3>([ref, get] { return ((*ref).*get)(); },
                                         [ref, set](const Vector3& v) { ((*ref).*set)(v); }, end, duration, shortest);
    tween->SetTargetObject(t);
    return Start(tween);
}

TweenRef RotateImpl(Transform& t, Vector3 euler, float duration, RotateMode mode, bool local) {
    auto get = local ? &Transform::localEulerAngles : &Transform::eulerAngles;
    auto set = local ? &Transform::SetLocalEulerAngles : &Transform::SetEulerAngles;
    // The two Fast modes tween the Euler angles themselves and differ only in the shortest flag.
    if (mode == RotateMode::Fast) return TransformVector(t, euler, duration, get, set, true);
    if (mode == RotateMode::FastBeyond360) return TransformVector(t, euler, duration, get, set, false);
    // Axis adds turn the starting rotation further about the world or own axes.
    Ref<Transform> ref(&t);
    auto tween = std::make_shared<Tween>();
    tween->duration = duration;
    // Shared because capture writes the starting rotation and apply, a separate closure, reads it
    // on each update.
    auto start = std::make_shared<Quaternion>();
    const bool world = mode == RotateMode::WorldAxisAdd;
    tween->capture = [ref, start, local] { *start = local ? ref->localRotation() : ref->rotation(); };
    tween->apply = [ref, start, euler, world, local](float e, int loop) {
        // The whole turn is rebuilt from the start each time, so no error piles up. With euler (0,
        // 90, 0) and Incremental loops, loop 2 at eased 0.5 gives 225 degrees; other loop types
        // pass loop 0.
        const Quaternion add = Quaternion::Euler(euler * (static_cast<float>(loop) + e));
        // Multiplying on the left turns about the fixed axes of the space being read, and on the
        // right about the object's own axes. With local set, that space is the parent's.
        const Quaternion q = world ? add * *start : *start * add;
        local ? ref->SetLocalRotation(q) : ref->SetRotation(q);
    };
    tween->SetTargetObject(t);
    return Start(tween);
}
}  // namespace

TweenRef Move(Transform& t, Vector3 end, float d) {
    return TransformVector(t, end, d, &Transform::position, &Transform::SetPosition);
}
TweenRef LocalMove(Transform& t, Vector3 end, float d) {
    return TransformVector(t, end, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenRef Scale(Transform& t, Vector3 end, float d) {
    return TransformVector(t, end, d, &Transform::localScale, &Transform::SetLocalScale);
}
TweenRef Scale(Transform& t, float end, float d) { return Scale(t, Vector3(end, end, end), d); }
TweenRef Rotate(Transform& t, Vector3 euler, float d, RotateMode mode) { return RotateImpl(t, euler, d, mode, false); }
TweenRef LocalRotate(Transform& t, Vector3 euler, float d, RotateMode mode) {
    return RotateImpl(t, euler, d, mode, true);
}

// ---- sequences, timers, control --------------------------------------------------------------
SequenceRef Sequence() {
    // The qualified name is needed because this function hides the class name inside tw.
    auto s = std::make_shared<engine::Sequence>();
    // Registered while still empty, with its end at 0, so it would finish on its first pass. Fill
    // it before the system next drives it.
    TweenSystem::Get().Add(s);
    return SequenceRef(s);
}

TweenRef DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto t = std::make_shared<Tween>();
    // With no duration, the tween completes on the first pass that reaches the delay, so even a
    // delay of 0 waits for a pass and never calls fn from here.
    t->duration = 0;
    t->delay = delay;
    t->update = ignoreTimeScale ? TweenUpdate::Unscaled : TweenUpdate::Scaled;
    // The completion slot holds fn, so OnComplete on the returned ref would replace it. The tween
    // has no target; stop it through the ref, or by id after SetId.
    t->onComplete = std::move(fn);
    return Start(t);
}

// The key goes through the aliases, just as in SetTargetObject, so an object and the one it stands
// for reach the same tweens.
int Kill(const Object& target, bool complete) { return TweenSystem::Get().Kill(TweenKeyOf(target), complete); }
int Complete(const Object& target) { return TweenSystem::Get().Complete(TweenKeyOf(target)); }
int KillById(const std::string& id, bool complete) { return TweenSystem::Get().KillById(id, complete); }
bool IsTweening(const Object& target) { return TweenSystem::Get().IsTweening(TweenKeyOf(target)); }

}  // namespace engine::tw
