#pragma once
// The on-screen steering wheel of the older screen set, turned by one finger: the angle follows
// the finger round the wheel's centre (counter-clockwise positive, within ±maxSteer) and springs
// back to 0 at backSpeed degrees per second of unscaled time when free. Only the Ended phase of
// the holding finger lets go.
#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteRenderer.h"

class PanCtrl : public engine::Component {
    ENGINE_COMPONENT(PanCtrl, engine::Component)

public:
    float angle = 0;            // degrees; the level driver steers by -angle / maxSteer
    int maxSteer = 360;         // degrees
    engine::Vector2 panCenter;  // the wheel's centre on the screen, pixels
    engine::Vector2 cPoint;     // the holding finger relative to panCenter, this frame
    engine::Vector2 sPoint;     // the same, the previous frame
    float backSpeed = 50;       // degrees per second, unscaled
    engine::Ref<engine::SpriteCamera> UIcamera;
    bool isTouch = false;
    int fId = 0;
    engine::Ref<engine::SpriteRenderer> sprite;

protected:
    void Start() override;
    void Update() override;

private:
    void SpringBack();
    void ApplyRotation();
};
