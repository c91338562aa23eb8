/*
 * Starts one endless linear tween at Start; its incremental loops each add another 180 degrees
 * about x instead of snapping back to the first angle.
 */
#include "game/play/vehicle/RotateWheel.h"

#include "engine/tween/PropTween.h"

ENGINE_REGISTER(RotateWheel) {}  // no scene fields: the spin rate is fixed

using namespace engine;

void RotateWheel::Start() {
    PropTween::To(transform(), 1.0f,
                  PropParams()
                      .Prop("localEulerAngles", Vector3(180, 0, 0))
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, PropLoopType::Incremental));
}
