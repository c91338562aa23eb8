/*
 * Converts pointer drags into rotation of obj. Update reads the primary button: a press stores the
 * starting world point, held frames pass the current point to DragTo, and a release ends the drag.
 * DragTo works on the step since its previous call, so firstTouchPos travels with the pointer.
 */
#include "game/play/cameras/TouchGesture.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "game/play/cameras/Test04.h"

ENGINE_REGISTER(TouchGesture) {
    t.Field("obj", &TouchGesture::obj);
    t.Field("speed", &TouchGesture::speed);
    t.Field("flag", &TouchGesture::flag);
    t.Field("firstTouchPos", &TouchGesture::firstTouchPos);
    t.Field("curPos", &TouchGesture::curPos);
    t.Field("offsetPos", &TouchGesture::offsetPos);
}

using namespace engine;

void TouchGesture::Update() {
    Vector2 mouse = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0) && !flag) {
        Vector3 p;
        // Without a world point the press is dropped and flag stays false, so no drag starts.
        if (!PointerWorldPoint(mouse, p)) return;
        flag = true;
        firstTouchPos = p;
    } else if (Input::GetMouseButtonUp(0)) {
        flag = false;
    } else if (flag) {
        Vector3 p;
        if (PointerWorldPoint(mouse, p)) DragTo(p);
    }
}

void TouchGesture::DragTo(Vector3 p) {
    offsetPos = firstTouchPos - p;
    firstTouchPos = p;
    curPos = p;
    Transform& t = obj->transform();
    t.Rotate(Vector3(offsetPos.y * speed, -offsetPos.x * speed, 0));
    Vector3 shown = offsetPos * 1000;
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", shown.x, shown.y, shown.z);
    Log::Info(text, this);
    float pitch = t.localEulerAngles().x;
    auto clampTo = [&](float limit) {
        t.SetLocalEulerAngles({limit, t.localEulerAngles().y, 0});
        t.Rotate(Vector3(0, -offsetPos.x * speed, 0));
    };
    // A pitch of 340 becomes 350 and one of 75 becomes 70.
    if (pitch > 250 && pitch <= 350)
        clampTo(350);
    else if (pitch >= 70 && pitch < 160)
        clampTo(70);
    // Pitching and yawing a tilted object builds up roll, so each step ends by zeroing it.
    Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, 0});
}
