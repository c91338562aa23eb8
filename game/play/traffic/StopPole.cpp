/*
 * Swings the arm with two tweens that start each other from their completion callbacks, so no
 * per-frame code is needed. Start sets the chain going and relies on the transform stored in
 * Awake; when that is empty, no tween starts and the chain ends.
 */
#include "game/play/traffic/StopPole.h"

#include "engine/tween/PropTween.h"

ENGINE_REGISTER(StopPole) {
    t.Field("mTransform", &StopPole::mTransform);
    t.Field("isRotated", &StopPole::isRotated);
    t.Method("UpTween", &StopPole::UpTween);
    t.Method("DownTween", &StopPole::DownTween);
}

// Each mounting turns by 90 degrees between its two poses. The pose is read when a tween is set
// up, so a change of isRotated shows from the next move on.
engine::Vector3 StopPole::UpPose() const { return isRotated ? engine::Vector3(0, 90, 180) : engine::Vector3(0, -90, 0); }

engine::Vector3 StopPole::DownPose() const { return isRotated ? engine::Vector3(0, 0, 180) : engine::Vector3(0, 0, 0); }

void StopPole::Awake() { mTransform = engine::Ref<engine::Transform>(&transform()); }

void StopPole::Start() { UpTween(); }

void StopPole::UpTween() {
    if (!mTransform) return;
    // The callback fires some seven seconds later, when the component may be gone, so it holds a
    // Ref and tests it before going on.
    engine::Ref<StopPole> self(this);
    engine::PropTween::To(*mTransform, kMove,
                          engine::PropParams()
                              .Prop("localRotation", engine::Quaternion::Euler(UpPose()))
                              .SetDelay(kWait)
                              .OnComplete([self] {
                                  if (self) self->DownTween();
                              }));
}

void StopPole::DownTween() {
    if (!mTransform) return;
    engine::Ref<StopPole> self(this);
    engine::PropTween::To(*mTransform, kMove,
                          engine::PropParams()
                              .Prop("localRotation", engine::Quaternion::Euler(DownPose()))
                              .SetDelay(kWait)
                              .OnComplete([self] {
                                  if (self) self->UpTween();
                              }));
}
