/*
 * Builds tweens for canvas components out of a getter, a setter, an end value and a duration. Each
 * public function wraps its component in a Ref, captures that in two lambdas and passes them to
 * Make, which creates the tween, attaches the target and starts it. The returned tween is
 * therefore already started. A separate table, filled during static initialisation, offers some of
 * the same properties by name.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/PropTween.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
// The lambda is called on the spot, so the names are registered while this file's statics are
// initialised. The bool exists only to trigger that; nothing reads it, hence maybe_unused.
[[maybe_unused]] const bool propertiesRegistered = [] {
    TweenProperties::Register<RectTransform, Vector2>(
        "anchoredPosition", [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); });
    TweenProperties::Register<RectTransform, Vector2>(
        "sizeDelta", [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); });
    TweenProperties::Register<Graphic, Color>(
        "color", [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; });
    TweenProperties::Register<CanvasGroup, float>(
        "alpha", [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, const float& a) { g.alpha = a; });
    return true;
}();

// Callers spell out T and V because the compiler cannot deduce a std::function's type from a
// lambda.
template <class T, class V>
tw::TweenRef Make(T& target, std::function<V()> get, std::function<void(const V&)> set, V end, float duration) {
    auto t = MakeValueTween<V>(std::move(get), std::move(set), end, duration);
    // The target is attached before the start, so the tween can be found and killed through its
    // component from the beginning.
    t->SetTargetObject(target);
    return tw::Start(t);
}
}  // namespace

namespace tw {

TweenRef AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    // Captured by value in both lambdas, as they run after this function has returned; capturing
    // the local by reference would leave them dangling.
    Ref<RectTransform> r(&rect);
    return Make<RectTransform, Vector2>(
        rect, [r] { return r->anchoredPosition(); }, [r](const Vector2& v) { r->SetAnchoredPosition(v); }, end,
        duration);
}

// Rereads y at each write and changes only x, so it can run beside AnchorPosY. If y has meanwhile
// moved from 20 to 35, the final write for an end of 50 is (50, 35).
TweenRef AnchorPosX(RectTransform& rect, float end, float duration) {
    Ref<RectTransform> r(&rect);
    return Make<RectTransform, float>(
        rect, [r] { return r->anchoredPosition().x; },
        [r](const float& x) { r->SetAnchoredPosition(Vector2(x, r->anchoredPosition().y)); }, end, duration);
}

// The mirror case: x is reread at each write and kept.
TweenRef AnchorPosY(RectTransform& rect, float end, float duration) {
    Ref<RectTransform> r(&rect);
    return Make<RectTransform, float>(
        rect, [r] { return r->anchoredPosition().y; },
        [r](const float& y) { r->SetAnchoredPosition(Vector2(r->anchoredPosition().x, y)); }, end, duration);
}

// Goes through the 3D accessors, so z is animated as well.
TweenRef AnchorPos3D(RectTransform& rect, Vector3 end, float duration) {
    Ref<RectTransform> r(&rect);
    return Make<RectTransform, Vector3>(
        rect, [r] { return r->anchoredPosition3D(); }, [r](const Vector3& v) { r->SetAnchoredPosition3D(v); }, end,
        duration);
}

TweenRef SizeDelta(RectTransform& rect, Vector2 end, float duration) {
    Ref<RectTransform> r(&rect);
    return Make<RectTransform, Vector2>(
        rect, [r] { return r->sizeDelta(); }, [r](const Vector2& v) { r->SetSizeDelta(v); }, end, duration);
}

// Writes the whole colour, alpha included. If a Fade runs on the same graphic, whichever writes
// last decides the alpha.
TweenRef ColorTo(Graphic& graphic, Color end, float duration) {
    Ref<Graphic> g(&graphic);
    return Make<Graphic, Color>(
        graphic, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, end, duration);
}

// Touches only the alpha, so the colour channels can be changed by other code meanwhile.
TweenRef Fade(Graphic& graphic, float endAlpha, float duration) {
    Ref<Graphic> g(&graphic);
    return Make<Graphic, float>(
        graphic, [g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, endAlpha, duration);
}

// Changes the group's own alpha and leaves the colours of its graphics as they are.
TweenRef Fade(CanvasGroup& group, float endAlpha, float duration) {
    Ref<CanvasGroup> g(&group);
    return Make<CanvasGroup, float>(
        group, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, endAlpha, duration);
}

// Each step goes through SetValue, so whatever that setter does happens on every step, not just at
// the end.
TweenRef Value(Scrollbar& scrollbar, float end, float duration) {
    Ref<Scrollbar> s(&scrollbar);
    return Make<Scrollbar, float>(
        scrollbar, [s] { return s->value(); }, [s](const float& v) { s->SetValue(v); }, end, duration);
}

// Drives both axes. To scroll along one, pass the current position of the other as its end value.
TweenRef NormalizedPos(ScrollRect& scroll, Vector2 end, float duration) {
    Ref<ScrollRect> s(&scroll);
    return Make<ScrollRect, Vector2>(
        scroll, [s] { return s->normalizedPosition(); }, [s](const Vector2& v) { s->SetNormalizedPosition(v); }, end,
        duration);
}

}  // namespace tw
}  // namespace engine
