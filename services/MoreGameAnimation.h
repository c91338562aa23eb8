#pragma once
// The animated more-games icon. While the more-games list is ready the icon plays its sprite
// sequence once, then the tween group uitweenname ("woboShake"), waits timeDuration seconds of
// unscaled time from the end of the sequence and plays again; the first run plays as soon as
// the list is ready. While the list is not ready the timer stands still.
#include <string>

#include "engine/core/Core.h"

class UiAnimation;

class MoreGameAnimation : public engine::Component {
    ENGINE_COMPONENT(MoreGameAnimation, engine::Component)

public:
    engine::Ref<engine::SceneObject> hasObject;  // shown while the list is ready
    engine::Ref<engine::SceneObject> noObject;   // shown while it is not
    float timeDuration = 0;                      // s of unscaled time between runs; set in the scene
    engine::Ref<UiAnimation> uiAnimation;        // the sprite sequence; set in the scene
    float timer = 0;                             // s since the end of the last run
    bool isPlaying = false;
    std::string uitweenname = "woboShake";

    void EndPlayAnimation();  // the sequence's stop: the shake, and the wait starts over

protected:
    void Start() override;   // timer := timeDuration, so the first run does not wait
    void Update() override;  // follows the list's readiness; starts a run when the wait is over
};
