/*
 * Plays the dump body's opening and closing as linear tweens of equal length. Open turns the three
 * parts and stretches the ram, and the end of that stretch calls Close, which waits and then
 * brings the parts back. Close returns to zero angles and a scale of one, not to the pose found on
 * opening, so the parts should be modelled to rest that way.
 */
#include "game/play/sweeper/OpenAndClose.h"

#include "engine/tween/PropTween.h"

ENGINE_REGISTER(OpenAndClose) {
    t.Field("coverMax_x", &OpenAndClose::coverMax_x);
    t.Field("box_bMin_x", &OpenAndClose::box_bMin_x);
    t.Field("hydraulicPressureMax_x", &OpenAndClose::hydraulicPressureMax_x);
    t.Field("hydraulicPressureMaxScale_z", &OpenAndClose::hydraulicPressureMaxScale_z);
    t.Field("animTime", &OpenAndClose::animTime);
    t.Field("box_b", &OpenAndClose::box_b);
    t.Field("hydraulicPressure", &OpenAndClose::hydraulicPressure);
    t.Field("cover", &OpenAndClose::cover);
    t.Method("Open", &OpenAndClose::Open);
    t.Method("Close", &OpenAndClose::Close);
}

using engine::PropParams;
using engine::PropTween;
using engine::Vector3;

namespace {
void Turn(const engine::Ref<engine::Transform>& t, float x, float seconds, float delay) {
    if (!t) return;
    // Read when the call is made, so that y and z stay as they are and x alone turns.
    const Vector3 e = t->localEulerAngles();
    PropTween::To(
        *t, seconds,
        PropParams().Prop("localEulerAngles", Vector3(x, e.y, e.z)).SetEase(engine::Ease::Linear).SetDelay(delay));
}
}  // namespace

void OpenAndClose::Open() {
    Turn(cover, coverMax_x, animTime, 0);
    Turn(box_b, box_bMin_x, animTime, 0);
    Turn(hydraulicPressure, hydraulicPressureMax_x, animTime, 0);
    // The ram's stretch carries the callback to Close, so without a ram the cover and body turn
    // but this call leads to no closing.
    if (!hydraulicPressure) {
        engine::Log::Error("OpenAndClose: no hydraulicPressure to extend", this);
        return;
    }
    const Vector3 s = hydraulicPressure->localScale();
    // The callback fires animTime later, when the component may be gone, so it holds a reference
    // it can test.
    engine::Ref<OpenAndClose> self(this);
    PropTween::To(*hydraulicPressure, animTime,
                  PropParams()
                      .Prop("localScale", Vector3(s.x, s.y, hydraulicPressureMaxScale_z))
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([self] {
                          if (self) self->Close();
                      }));
}

// With animTime at 1 s, a full cycle opens from 0 to 1 s, rests until 2 s and is closed at 3 s.
void OpenAndClose::Close() {
    for (auto* t : {&cover, &box_b, &hydraulicPressure})
        if (*t)
            PropTween::To(**t, animTime,
                          PropParams()
                              .Prop("localEulerAngles", Vector3::zero())
                              .SetEase(engine::Ease::Linear)
                              .SetDelay(kCloseDelay));
    // The ram alone was stretched, so it needs this second tween beside its turn.
    if (hydraulicPressure)
        PropTween::To(
            *hydraulicPressure, animTime,
            PropParams().Prop("localScale", Vector3::one()).SetEase(engine::Ease::Linear).SetDelay(kCloseDelay));
}
