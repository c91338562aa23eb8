/*
 * Turns pointer drags into changes of the orbit camera's yaw and pitch offsets. An update takes
 * either the mouse or the touch path; both compare the pointer's world point with the previous
 * one, pass the scaled difference to Turn, and after a release repeat the last difference with
 * fading strength until maxTweenTime. A drag is armed by the manager's touchMove and turns the
 * view only while SliderTouchIsActive holds. The component disables itself in Start, so it has to
 * be enabled from elsewhere.
 */
#include "game/play/cameras/Test04.h"

#include "engine/render/Camera.h"
#include "game/flow/MyGameManager.h"
#include "game/play/cameras/SmoothFollow_C.h"

ENGINE_REGISTER(Test04) {
    t.Field("flag", &Test04::flag);
    t.Field("lastTouchPos", &Test04::lastTouchPos);
    t.Field("tweened", &Test04::tweened);
    t.Field("tweenTime", &Test04::tweenTime);
    t.Field("maxTweenTime", &Test04::maxTweenTime);
    t.Field("offset", &Test04::offset);
    t.Field("speed01", &Test04::speed01);
    t.Field("speed02", &Test04::speed02);
}

using namespace engine;

// Returns false and leaves world untouched when there is no main camera.
bool PointerWorldPoint(Vector2 screen, Vector3& world) {
    Ref<Camera> cam = Camera::main();
    if (!cam) return false;
    world = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    return true;
}

void Test04::Start() { SetEnabled(false); }

void Test04::Update() {
    // Nothing to turn before an orbit camera has started.
    if (!SmoothFollow_C::instance) return;
    auto gm = MyGameManager::GetInstance();
    if (gm && gm->isPC())
        MouseStep();
    else
        TouchStep();
}

void Test04::Turn(float yawStep, float pitchStep) {
    // Yaw may grow without bound, while pitch stops at the limits: 78 plus a step of 5 ends at 80.
    SmoothFollow_C& orbit = *SmoothFollow_C::instance;
    orbit.modify_y -= yawStep;
    orbit.modify_x = Mathf::Clamp(orbit.modify_x + pitchStep, 10.0f, 80.0f);
}

void Test04::MouseStep() {
    // Update takes this path only with a game manager present, so gm is used without a check.
    auto gm = MyGameManager::GetInstance();
    Vector2 mouse = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0)) {
        if (gm->touchMove) flag = true;
        tweened = false;
        PointerWorldPoint(mouse, lastTouchPos);
    }
    // Covers touchMove being set after the press; lastTouchPos still holds the press point, so the
    // first step spans the whole way since then.
    if (Input::GetMouseButton(0) && gm->touchMove) flag = true;
    if (Input::GetMouseButtonUp(0)) {
        tweened = true;
        flag = false;
        tweenTime = 0;
    } else if (flag && gm->SliderTouchIsActive) {
        Vector3 p;
        if (!PointerWorldPoint(mouse, p)) return;
        // Previous minus current: a move from x 2 to 2.5 gives -0.5, which Turn subtracts, raising
        // yaw for a positive speed01. A pointer held still before the release leaves 0 here, so no
        // glide follows.
        offset = lastTouchPos - p;
        lastTouchPos = p;
        Turn(speed01 * offset.x, speed02 * offset.y);
        return;
    }
    if (!tweened) return;
    tweenTime += Time::deltaTime();
    if (tweenTime >= maxTweenTime) {
        tweened = false;
        return;
    }
    // The check above keeps k above 0 and also avoids dividing by a maxTweenTime of 0. Halfway
    // through, k is 0.5 and the step is 0.05 of the last drag step.
    float k = 1 - tweenTime / maxTweenTime;
    Turn(k * 0.1f * offset.x * speed01, k * 0.1f * offset.y * speed02);
}

void Test04::TouchStep() {
    auto gm = MyGameManager::GetInstance();
    if (Input::touchCount() > 0) {
        mTouch = Input::GetTouch(0);
        switch (mTouch.phase) {
            case TouchPhase::Began:
                if (gm->touchMove) flag = true;
                tweened = false;
                PointerWorldPoint(mTouch.position, lastTouchPos);
                break;
            case TouchPhase::Moved:
                if (gm->touchMove) flag = true;
                break;
            case TouchPhase::Ended:
                tweened = true;
                flag = false;
                tweenTime = 0;
                break;
            default:
                break;
        }
    }
    Vector3 d;
    if (flag && gm->SliderTouchIsActive) {
        Vector3 p;
        if (!PointerWorldPoint(mTouch.position, p)) return;
        offset = lastTouchPos - p;
        lastTouchPos = p;
        d = offset;
    } else if (tweened) {
        tweenTime += Time::deltaTime();
        if (tweenTime >= maxTweenTime) {
            tweened = false;
            return;
        }
        d = offset * ((1 - tweenTime / maxTweenTime) * 0.1f);
    } else {
        return;
    }
    // The factor 2 makes touch turn twice as far as the mouse for the same offset, in the glide as
    // well.
    Turn(2 * speed01 * d.x, 2 * speed02 * d.y);
}
