#pragma once
// Drives every live tween: scaled and unscaled ones in the engine's tween pass (after delayed
// calls), fixed-step ones in each physics step. Tweens made during a frame before that pass
// advance in the same frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public System {
public:
    static TweenSystem& Get();  // throws when no engine runs

    // Starts driving a tween; returns it.
    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);

    // By target or id: the number of tweens affected. Kill stops without completing.
    int Kill(const void* target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    int Complete(const void* target);
    int CompleteById(const std::string& id);
    void KillAll();
    bool IsTweening(const void* target) const;
    bool IsTweeningId(const std::string& id) const;
    std::vector<std::shared_ptr<Tween>> TweensOf(const void* target) const;
    int ActiveCount() const;

    void FixedStep(float step) override;
    void Tweens() override;

private:
    void Drive(bool fixed, float dt);
    template <class Pred, class Action>
    int ForMatching(Pred pred, Action action);
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
