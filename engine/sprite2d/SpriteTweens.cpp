/*
 * Builds and starts tweens of a colour or its alpha. Each public function supplies a getter and
 * setter for one component, and Make ties the tween to that component before starting it.
 */
#include "engine/sprite2d/SpriteTweens.h"

#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/tween/ValueTween.h"

namespace engine::tw {

namespace {
// A lambda cannot deduce V through std::function, so callers spell out both types.
template <class T, class V>
TweenRef Make(T& target, std::function<V()> get, std::function<void(const V&)> set, V end, float duration) {
    auto t = MakeValueTween<V>(std::move(get), std::move(set), end, duration);
    t->SetTargetObject(target);
    return Start(t);
}
}  // namespace

TweenRef ColorTo(SpriteRenderer& sprite, Color end, float duration) {
    Ref<SpriteRenderer> s(&sprite);
    return Make<SpriteRenderer, Color>(
        sprite, [s] { return s->color; }, [s](const Color& c) { s->color = c; }, end, duration);
}

// Only alpha is written, so red, green and blue may change meanwhile; a ColorTo running on the
// same sprite writes alpha too.
TweenRef Fade(SpriteRenderer& sprite, float endAlpha, float duration) {
    Ref<SpriteRenderer> s(&sprite);
    return Make<SpriteRenderer, float>(
        sprite, [s] { return s->color.a; }, [s](const float& a) { s->color.a = a; }, endAlpha, duration);
}

TweenRef ColorTo(TextMesh& text, Color end, float duration) {
    Ref<TextMesh> t(&text);
    return Make<TextMesh, Color>(
        text, [t] { return t->color; }, [t](const Color& c) { t->color = c; }, end, duration);
}

}  // namespace engine::tw
