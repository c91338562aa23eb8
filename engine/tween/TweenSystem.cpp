/*
 * Keeps the list of live tweens and moves each one forward, in the frame pass or the physics step.
 * Kill, complete and query calls search the same list by target key or id. Tweens held by a
 * sequence are passed over throughout, since their sequence drives them. Ended tweens stay listed
 * until the next Drive removes them, so the searches check the state of each tween first.
 */
#include "engine/tween/TweenSystem.h"

#include <stdexcept>

#include "engine/core/Time.h"

namespace engine {

ENGINE_SYSTEM(TweenSystem, 20);

TweenSystem& TweenSystem::Get() {
    TweenSystem* s = Engine::Get().GetSystem<TweenSystem>();
    if (!s) throw std::runtime_error("the engine has no tween system");
    return *s;
}

std::shared_ptr<Tween> TweenSystem::Add(std::shared_ptr<Tween> tween) {
    if (tween) tweens_.push_back(tween);
    return tween;
}

template <class Pred, class Action>
int TweenSystem::ForMatching(Pred pred, Action action) {
    // Actions run callbacks that may add tweens and reallocate the list, so a copy is walked.
    // IsActive is tested at each turn because an earlier action may have ended a later tween.
    auto snapshot = tweens_;
    int n = 0;
    for (auto& t : snapshot)
        if (t->IsActive() && !t->inSequence() && pred(*t)) {
            action(*t);
            // Counts matches, including an endless tween that Complete leaves alone.
            ++n;
        }
    return n;
}

int TweenSystem::Kill(const void* target, bool complete) {
    // Tweens without a target hold null, so a null key would match all of them.
    if (!target) return 0;
    return ForMatching([&](const Tween& t) { return t.target == target; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenSystem::KillById(const std::string& id, bool complete) {
    return ForMatching([&](const Tween& t) { return t.id == id; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenSystem::Complete(const void* target) {
    if (!target) return 0;
    return ForMatching([&](const Tween& t) { return t.target == target; }, [](Tween& t) { t.Complete(); });
}

int TweenSystem::CompleteById(const std::string& id) {
    return ForMatching([&](const Tween& t) { return t.id == id; }, [](Tween& t) { t.Complete(); });
}

void TweenSystem::KillAll() {
    ForMatching([](const Tween&) { return true; }, [](Tween& t) { t.Kill(); });
}

bool TweenSystem::IsTweening(const void* target) const {
    // A paused tween does not count here, though TweensOf and ActiveCount include it.
    for (auto& t : tweens_)
        if (t->IsPlaying() && !t->inSequence() && !t->TargetGone() && t->target == target) return true;
    return false;
}

bool TweenSystem::IsTweeningId(const std::string& id) const {
    for (auto& t : tweens_)
        if (t->IsPlaying() && !t->inSequence() && t->id == id) return true;
    return false;
}

std::vector<std::shared_ptr<Tween>> TweenSystem::TweensOf(const void* target) const {
    std::vector<std::shared_ptr<Tween>> out;
    for (auto& t : tweens_)
        if (t->IsActive() && !t->inSequence() && t->target == target) out.push_back(t);
    return out;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (t->IsActive() && !t->inSequence()) ++n;
    return n;
}

void TweenSystem::Drive(bool fixed, float dt) {
    auto snapshot = tweens_;  // callbacks may start or kill tweens
    for (auto& t : snapshot) {
        if (!t->IsPlaying() || t->inSequence()) continue;
        if ((t->update == TweenUpdate::Fixed) != fixed) continue;
        float step = dt;
        // Frame tweens pick their own clock, so dt matters only to the fixed pass.
        if (!fixed) step = t->update == TweenUpdate::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        t->Advance(step);
    }
    // Runs after the loop and also drops tweens that have since joined a sequence; paused ones
    // stay.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->inSequence(); });
}

void TweenSystem::FixedStep(float step) { Drive(true, step); }
void TweenSystem::Tweens() { Drive(false, 0); }

}  // namespace engine
