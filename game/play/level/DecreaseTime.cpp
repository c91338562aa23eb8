/*
 * Start launches two tweens, a rise and a text fade, and the end of the fade destroys the popup.
 */
#include "game/play/level/DecreaseTime.h"

#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/tween/PropTween.h"

ENGINE_REGISTER(DecreaseTime) {}  // no scene fields, nothing called by name: the timings are constants

void DecreaseTime::Start() {
    engine::PropTween::To(transform(), kRiseSeconds, "position", engine::Vector3(0, kRise, 0), true);
    auto text = GetComponentInChildren<engine::TextMesh>();
    if (!text) {
        // Without text there is no fade whose completion could remove the popup, so it goes at
        // once.
        engine::Log::Warning("DecreaseTime: the popup has no text mesh; removing it", this);
        engine::Destroy(&gameObject());
        return;
    }
    // The callback holds a reference and tests it, in case the popup is gone before the fade ends.
    engine::Ref<engine::SceneObject> popup(&gameObject());
    engine::PropTween::To(*text, kFadeSeconds,
                          engine::PropParams()
                              .Prop("color", engine::Color(1, 0, 0, 0))
                              .SetUpdate(engine::PropUpdate::TimeScaleIndependentUpdate)
                              .OnComplete([popup] {
                                  if (popup) engine::Destroy(popup.get());
                              }));
}
