/*
 * Polls the more-games list each frame and alternates between a wait and a sprite run. Update
 * starts the run, and the run's callback, EndPlayAnimation, restarts the wait.
 */
#include "services/MoreGameAnimation.h"

#include "promotion/ui/QuelixMoreGamesList.h"
#include "services/WatchAdButtonWithTwoStates.h"
#include "ui/UITween.h"
#include "ui/UiAnimation.h"

ENGINE_REGISTER(MoreGameAnimation) {
    t.Field("hasObject", &MoreGameAnimation::hasObject);
    t.Field("noObject", &MoreGameAnimation::noObject);
    t.Field("timeDuration", &MoreGameAnimation::timeDuration);
    t.Field("uiAnimation", &MoreGameAnimation::uiAnimation);
    t.Field("timer", &MoreGameAnimation::timer);
    t.Field("isPlaying", &MoreGameAnimation::isPlaying);
    t.Field("uitweenname", &MoreGameAnimation::uitweenname);
    t.Method("EndPlayAnimation", &MoreGameAnimation::EndPlayAnimation);
}

void MoreGameAnimation::Start() { timer = timeDuration; }

void MoreGameAnimation::Update() {
    auto list = QuelixMoreGamesList::Instance();
    const bool ready = list && list->readyToShow();
    WatchAdButtonWithTwoStates::ToggleActive(hasObject, ready);
    WatchAdButtonWithTwoStates::ToggleActive(noObject, !ready);
    if (!ready) return;
    timer += engine::Time::unscaledDeltaTime();
    // The comparison is strict: with timeDuration 5 the timer starts at 5, and a first ready frame
    // of 0.02 s makes it 5.02, which plays.
    if (isPlaying || timer <= timeDuration) return;
    if (!uiAnimation) {
        engine::Log::Warning("MoreGameAnimation: no UiAnimation set on " + gameObject().name, this);
        // Restarting the wait limits the warning to once per interval instead of once per frame.
        timer = 0;
        return;
    }
    // Set before the call, so that a callback arriving at once can still clear it.
    isPlaying = true;
    // The callback may come after this component is destroyed, hence the checked reference.
    engine::Ref<MoreGameAnimation> self(this);
    uiAnimation->PlayOnce(
        [self] {
            if (self) self->EndPlayAnimation();
        },
        true);
}

void MoreGameAnimation::EndPlayAnimation() {
    isPlaying = false;
    timer = 0;
    UITween::ShowTween(uitweenname);
}
