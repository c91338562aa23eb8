/*
 * Shows the two start texts through one TextMesh. ActiveReady must come first, since it alone
 * undoes the zero scale set in Awake.
 */
#include "game/play/level/Go.h"

#include "engine/tween/PropTween.h"

ENGINE_REGISTER(Go) {
    t.Method("ActiveReady", &Go::ActiveReady);
    t.Method("ActiveGo", &Go::ActiveGo);
}

void Go::Awake() {
    go = GetComponent<engine::TextMesh>();
    if (go)
        _color = go->color;
    else
        engine::Log::Error("Go: no TextMesh on the object", this);
    transform().SetLocalScale(engine::Vector3::zero());
}

void Go::Fade(std::function<void()> then) {
    // The target keeps the cached red, green and blue and lowers only alpha, after a delay of 0.5
    // seconds.
    engine::PropParams p;
    p.Prop("color", engine::Color(_color.r, _color.g, _color.b, 0)).SetDelay(kFadeDelay).SetEase(engine::Ease::Linear);
    if (then) p.OnComplete(std::move(then));
    engine::PropTween::To(*go, kFadeSeconds, p);
}

void Go::ActiveReady() {
    transform().SetLocalScale(engine::Vector3::one());
    if (!go) return;
    go->text = "READY!!!";
    Fade({});
}

void Go::ActiveGo() {
    if (!go) return;
    // The first fade may still be running and would keep lowering alpha, so it is stopped before
    // the colour is restored.
    engine::PropTween::Kill(*go);
    go->text = "GO!!!";
    go->color = _color;
    engine::Ref<engine::SceneObject> self(&gameObject());
    Fade([self] {
        if (self) engine::Destroy(self);
    });
}
