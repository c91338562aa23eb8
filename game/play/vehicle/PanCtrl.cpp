/*
 * Turns a finger's drag around a fixed screen point into a clamped angle and rotates the object to
 * match. Start records the centre; each Update then checks for a release or a new touch, moves the
 * angle or lets it spring back, and applies it. While the level is lost, paused or won, only the
 * spring runs and touches are not read.
 */
#include "game/play/vehicle/PanCtrl.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/sprite2d/UICollider.h"
#include "game/flow/MyGameManager.h"

ENGINE_REGISTER(PanCtrl) {
    t.Field("angle", &PanCtrl::angle);
    t.Field("maxSteer", &PanCtrl::maxSteer);
    t.Field("panCenter", &PanCtrl::panCenter);
    t.Field("backSpeed", &PanCtrl::backSpeed);
    t.Field("UIcamera", &PanCtrl::UIcamera);
    t.Field("isTouch", &PanCtrl::isTouch);
    t.Field("fId", &PanCtrl::fId);
    t.Field("sprite", &PanCtrl::sprite);
}

using namespace engine;

namespace {
const Color kReleased(1, 1, 1, 0.6f);
}

void PanCtrl::Start() {
    panCenter = UIcamera->WorldToScreenPoint(transform().position());
    sprite = GetComponent<SpriteRenderer>();
    if (sprite) sprite->color = kReleased;
}

// Unscaled time keeps the spring moving when game time is halted. At 50 degrees per second, an
// angle of 100 takes 2 seconds to reach 0.
void PanCtrl::SpringBack() { angle = Mathf::MoveTowards(angle, 0.0f, backSpeed * Time::unscaledDeltaTime()); }

void PanCtrl::ApplyRotation() { transform().SetRotation(Quaternion::Euler(0, 0, angle)); }

void PanCtrl::Update() {
    auto gm = MyGameManager::GetInstance();
    if (gm->isLose || gm->isPause || gm->isWin) {
        SpringBack();
        ApplyRotation();
        return;
    }
    const auto& touches = Input::touches();
    if (isTouch) {
        for (const Touch& t : touches)
            if (t.phase == TouchPhase::Ended && t.fingerId == fId) {
                isTouch = false;
                if (sprite) sprite->color = kReleased;
                break;
            }
    } else {
        auto hitBox = GetComponent<UICollider>();
        for (const Touch& t : touches) {
            float distance;
            if (t.phase == TouchPhase::Began && hitBox &&
                hitBox->RaycastFromScreen(*UIcamera, t.position, 1e8f, distance)) {
                isTouch = true;
                if (sprite) sprite->color = Color::white();
                fId = t.fingerId;
                // Both points start equal, so grabbing the wheel does not turn it.
                cPoint = sPoint = t.position - panCenter;
                break;
            }
        }
    }
    if (isTouch) {
        for (const Touch& t : touches)
            if (t.fingerId == fId) {
                cPoint = t.position - panCenter;
                break;
            }
        // Moving from (100, 0) to (100, 100) gives 45 degrees with a positive sign, so angle grows
        // by 45.
        float d = Vector2::Angle(cPoint, sPoint);
        // The turn's sign compares the slopes' arc tangents, as the wheel always has.
        float sign = std::atan(cPoint.y / cPoint.x) > std::atan(sPoint.y / sPoint.x) ? 1.0f : -1.0f;
        angle = Mathf::Clamp(angle + sign * d, static_cast<float>(-maxSteer), static_cast<float>(maxSteer));
        // Each frame measures from the previous one, so small turns add up and angle can pass 180
        // degrees.
        sPoint = cPoint;
        gm->SliderTouchIsActive = false;
    } else {
        SpringBack();
        gm->SliderTouchIsActive = true;
    }
    ApplyRotation();
}
