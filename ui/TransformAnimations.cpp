/*
 * Three components that each loop one property of a rectangle between two values. All follow the
 * same order: kill the tweens on item, write startValue, create the tween to endValue, then let
 * Configure apply the shared settings. They do nothing while item is empty.
 */
#include "ui/TransformAnimations.h"

#include "engine/ui/UITweens.h"

using namespace engine;

ENGINE_REGISTER(AnchorPositionAnimation) {
    t.Field("delay", &AnchorPositionAnimation::delay);
    t.Field("duration", &AnchorPositionAnimation::duration);
    t.Field("item", &AnchorPositionAnimation::item);
    t.Field("startValue", &AnchorPositionAnimation::startValue);
    t.Field("endValue", &AnchorPositionAnimation::endValue);
    t.Field("easeType", &AnchorPositionAnimation::easeType);
    t.Field("loopCount", &AnchorPositionAnimation::loopCount);
    t.Field("loopType", &AnchorPositionAnimation::loopType);
    t.Method("StartTween", &AnchorPositionAnimation::StartTween);
    t.Method("EndTween", &AnchorPositionAnimation::EndTween);
}

ENGINE_REGISTER(RotationAnimation) {
    t.Field("delay", &RotationAnimation::delay);
    t.Field("duration", &RotationAnimation::duration);
    t.Field("item", &RotationAnimation::item);
    t.Field("startValue", &RotationAnimation::startValue);
    t.Field("endValue", &RotationAnimation::endValue);
    t.Field("rotateMode", &RotationAnimation::rotateMode);
    t.Field("easeType", &RotationAnimation::easeType);
    t.Field("loopCount", &RotationAnimation::loopCount);
    t.Field("loopType", &RotationAnimation::loopType);
    t.Method("StartTween", &RotationAnimation::StartTween);
    t.Method("EndTween", &RotationAnimation::EndTween);
}

ENGINE_REGISTER(ScaleAnimation) {
    t.Field("delay", &ScaleAnimation::delay);
    t.Field("duration", &ScaleAnimation::duration);
    t.Field("item", &ScaleAnimation::item);
    t.Field("startValue", &ScaleAnimation::startValue);
    t.Field("endValue", &ScaleAnimation::endValue);
    t.Field("easeType", &ScaleAnimation::easeType);
    t.Field("loopCount", &ScaleAnimation::loopCount);
    t.Field("loopType", &ScaleAnimation::loopType);
    t.Method("StartTween", &ScaleAnimation::StartTween);
    t.Method("EndTween", &ScaleAnimation::EndTween);
}

namespace {
// A template because the three classes share field names but no base class of their own. It reads
// loopCount, loopType, easeType and delay, so a further animation class needs these four.
template <class C>
void Configure(tw::TweenRef t, const C& c) {
    t.SetLoops(c.loopCount, c.loopType).SetUpdate(true).SetEase(c.easeType).SetDelay(c.delay);
}
}  // namespace

void AnchorPositionAnimation::StartTween() {
    if (!item) return;
    // Kill goes by the rectangle, not by this component, so it also ends tweens that something
    // else has started on item. Without it a second StartTween would leave two tweens on the same
    // property.
    tw::Kill(*item);
    // The tween is given only an end value, so the start has to be written first. It also makes
    // the start position visible during the delay.
    item->SetAnchoredPosition3D(startValue);
    Configure(tw::AnchorPos3D(*item, endValue, duration), *this);
}
void AnchorPositionAnimation::EndTween() {
    if (item) tw::Kill(*item);
}

void RotationAnimation::StartTween() {
    if (!item) return;
    tw::Kill(*item);
    item->transform().SetLocalEulerAngles(startValue);
    // rotateMode is passed when the tween is created, so changing it later takes effect at the
    // next StartTween.
    Configure(tw::LocalRotate(item->transform(), endValue, duration, rotateMode), *this);
}
void RotationAnimation::EndTween() {
    if (item) tw::Kill(*item);
}

void ScaleAnimation::StartTween() {
    if (!item) return;
    tw::Kill(*item);
    item->transform().SetLocalScale(startValue);
    Configure(tw::Scale(item->transform(), endValue, duration), *this);
}
void ScaleAnimation::EndTween() {
    // The scale stays wherever the tween had brought it; startValue is not restored.
    if (item) tw::Kill(*item);
}
