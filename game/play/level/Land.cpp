/*
 * Fades a marker out through its material colour and then destroys the object. Start must have
 * found the renderer, otherwise the trigger does nothing.
 */
#include "game/play/level/Land.h"

#include "engine/physics/Collider.h"
#include "engine/tween/PropTween.h"

ENGINE_REGISTER(Land) { t.Field("flag", &Land::flag); }

void Land::Start() {
    mr = GetComponent<engine::MeshRenderer>();
    if (!mr) {
        engine::Log::Error("Land: no MeshRenderer on the marker", this);
        return;
    }
    mr->material.color = engine::Color::white();
    _color = mr->material.color;
}

void Land::OnTriggerEnter(engine::Collider& other) {
    if (flag || other.gameObject().tag != "detection" || !mr) return;
    // Set before the fade begins, so a second entry during the 0.8 seconds cannot start another.
    flag = true;
    engine::Ref<engine::SceneObject> self(&gameObject());
    engine::PropTween::To(*mr, kFadeSeconds,
                          engine::PropParams()
                              .Prop("color", engine::Color(_color.r, _color.g, _color.b, 0))
                              .SetEase(engine::Ease::Linear)
                              .OnComplete([self] {
                                  // The reference is tested because the marker may already be gone
                                  // when the fade ends.
                                  if (self) engine::Destroy(self);
                              }));
}
