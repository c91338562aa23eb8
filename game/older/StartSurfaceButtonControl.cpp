/*
 * Plays a box opening and reveals a text and a picture with it. Start hides both; OpenBox starts
 * the clip and the Reveal coroutine together, and Reveal waits before it shows anything. The one
 * time value sets both the wait and the length of the tweens, so with time 1 the reveal starts at
 * 0.5 s and ends at 1.5 s.
 */
#include "game/older/StartSurfaceButtonControl.h"

#include "engine/tween/TypedTween.h"

ENGINE_REGISTER(StartSurfaceButtonControl) {
    t.Field("t_Pic", &StartSurfaceButtonControl::t_Pic);
    t.Field("t_txt", &StartSurfaceButtonControl::t_txt);
    t.Field("animator", &StartSurfaceButtonControl::animator);
    t.Field("deltaTime", &StartSurfaceButtonControl::deltaTime);
    t.Method("HidePic", &StartSurfaceButtonControl::HidePic);
    // A button or an animation event gives the time as its argument.
    t.Method("OpenBox", [](StartSurfaceButtonControl& c, const engine::Value& v) {
        // An argument that is neither float nor int leaves the time at 1 second.
        float time = 1;
        if (auto f = std::get_if<float>(&v))
            time = *f;
        else if (auto i = std::get_if<int>(&v))
            time = static_cast<float>(*i);
        c.OpenBox(time);
    });
}

void StartSurfaceButtonControl::Start() { HidePic(); }

void StartSurfaceButtonControl::HidePic() {
    if (animator) animator->Stop();
    if (t_Pic) t_Pic->transform().SetLocalScale({0, 0, 0});
    if (t_txt) t_txt->transform().SetLocalScale({0, 0, 0});
}

float StartSurfaceButtonControl::OpenBox(float time) {
    deltaTime = time;
    if (animator) animator->Play("Open");
    // The time travels as an argument, so a later call that changes deltaTime does not alter a
    // reveal already running.
    StartCoroutine(Reveal(time));
    return time;
}

engine::Task StartSurfaceButtonControl::Reveal(float time) {
    co_await engine::WaitForSeconds(time * 0.5f);
    if (t_txt) {
        engine::Transform& t = t_txt->transform();
        t.SetLocalScale({1, 1, 1});
        // The resting place must be read before the text is lifted, because the tween needs it as
        // its target.
        const engine::Vector3 place = t.position();
        t.SetPosition(place + engine::Vector3(0, kTextDrop, 0));
        engine::tw::Move(t, place, time).SetEase(engine::Ease::OutExpo);
    }
    if (t_Pic) {
        engine::Transform& t = t_Pic->transform();
        t.SetLocalScale({0, 0, 0});
        engine::tw::Scale(t, 1.0f, time).SetEase(engine::Ease::OutExpo);
    }
}
