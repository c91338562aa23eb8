#pragma once
// The one tween core behind the three facades (PropTween, HashTween, tw::).
//
// A tween maps its position in time to an eased progress and hands that to `apply`: it waits
// `delay`, reads its start values once (`capture`, at the end of the delay), then plays `loops`
// loops of `duration` (-1 = endless) with a loop type, and completes (callbacks, then removed).
// A tween with a target handle ends silently, without callbacks, once the target is destroyed.
// Killing stops a tween where it is; completing jumps it to its end value first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

// What Kill/Complete by target match for an object. Modules whose components stand for another
// object (a UI rectangle for its transform) register an alias, so both share their tweens.
const void* TweenKeyOf(const Object& object);
void AddTweenTargetAlias(std::function<const Object*(const Object&)> alias);

// Restart: every loop from the start; Yoyo: back and forth; Incremental: each loop adds the
// change again; YoyoInverse: back and forth with the ease mirrored on the way back.
enum class LoopType { Restart, Yoyo, Incremental, YoyoInverse };
enum class TweenUpdate { Scaled, Unscaled, Fixed };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    // ---- settings (before the tween starts playing) ----
    float duration = 1;
    float delay = 0;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kBackOvershoot;
    std::shared_ptr<const AnimationCurve> curve;  // when set, the ease is this curve over 0..1
    TweenUpdate update = TweenUpdate::Scaled;
    bool relative = false;  // the end value is added to the start value (read by `capture`)
    std::string id;
    const void* target = nullptr;          // what Kill/Complete by target match
    std::shared_ptr<Handle> targetHandle;  // lifetime of the target object, when it is one

    std::function<void()> capture;                     // reads start values
    std::function<void(float eased, int loop)> apply;  // writes the value for this progress
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    void SetTargetObject(const Object& object);

    // ---- control ----
    void Kill(bool complete = false);
    // Jumps to the end value and completes; endless tweens cannot complete and are left alone.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return completed_; }
    bool started() const { return started_; }
    float position() const { return position_; }  // seconds played, delay included
    int CompletedLoops() const;
    virtual float FullDuration() const;  // delay + all loops; infinity when endless
    bool TargetGone() const { return targetHandle && !targetHandle->object; }
    bool inSequence() const { return inSequence_; }

    // ---- driving (the tween system and sequences) ----
    void Advance(float dt) { Goto(position_ + dt); }
    virtual void Goto(float position);

protected:
    friend class Sequence;
    float Eased(float t, bool backwards) const;
    // Moves to the position and starts the tween there (start values read when asked); false
    // when it has ended, its target is gone, or the position is still within the delay.
    bool Reach(float position, bool captureStart);
    void Finish();  // complete: callbacks, then inactive
    void Call(const std::function<void()>& fn, const char* what);

    float position_ = 0;
    int lastLoop_ = 0;
    bool started_ = false, completed_ = false, killed_ = false, paused_ = false, inSequence_ = false;
};

// Tweens, intervals and callbacks placed on one timeline. Its children stop being driven by
// the tween system and follow the sequence. Sequences play once (loops are not supported).
class Sequence : public Tween {
public:
    Sequence();
    void Append(const std::shared_ptr<Tween>& t);
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> fn);
    void Insert(float atTime, const std::shared_ptr<Tween>& t);
    void InsertCallback(float atTime, std::function<void()> fn);
    void Join(const std::shared_ptr<Tween>& t);  // at the start of the last appended item
    void Prepend(const std::shared_ptr<Tween>& t);
    void PrependInterval(float seconds);
    float FullDuration() const override;
    void Goto(float position) override;

private:
    struct Item {
        float start;
        std::shared_ptr<Tween> tween;
    };
    void Place(float start, const std::shared_ptr<Tween>& t);
    std::vector<Item> items_;
    float end_ = 0;
    float lastStart_ = 0;
};

}  // namespace engine

ENGINE_ENUM(engine::LoopType, {"Restart", engine::LoopType::Restart}, {"Yoyo", engine::LoopType::Yoyo},
            {"Incremental", engine::LoopType::Incremental}, {"YoyoInverse", engine::LoopType::YoyoInverse})
ENGINE_ENUM(engine::TweenUpdate, {"Scaled", engine::TweenUpdate::Scaled}, {"Unscaled", engine::TweenUpdate::Unscaled},
            {"Fixed", engine::TweenUpdate::Fixed})
