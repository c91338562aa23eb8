#pragma once
// The pulse and press effect that WatchAdGetReward puts on its buttons: the object's scale swings
// between 1 and 1 + animteValue while IsAnimate, and grows by clickvalue while pressed.
#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"

class WatchAdGetRewardButtonEffect : public engine::Component,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler {
    ENGINE_COMPONENT(WatchAdGetRewardButtonEffect, engine::Component)

public:
    bool clickEffect = true;  // press effect on
    bool IsAnimate = true;    // pulse on
    float animteValue = 0.1f;  // pulse amplitude
    float clickvalue = 0.1f;   // growth while pressed
    float nowValue = 1;        // current pulse factor
    int nowDir = 1;            // pulse direction, +1 or -1
    int clickDir = 0;          // 1 while pressed

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    // The scale moves towards its target by at most the scaled frame time; the pulse runs at
    // 0.2 per second, so it takes 0.5 s each way.
    void Update() override;
};
