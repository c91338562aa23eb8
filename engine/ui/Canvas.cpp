/*
 * Holds the canvas, its scaler and the group settings of a UI tree. The scaler turns the screen
 * size into a factor and writes it into the canvas beside it, and size() divides the screen by
 * that factor. Root status and sorting order are found by climbing the parents on each call with
 * nothing cached, so reparenting or disabling a canvas counts from the next call. CanvasGroup
 * climbs the same way to combine settings.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TypeCheck.h"
#include "engine/core/Serde.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(Canvas) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
    t.Field("pixelPerfect", &Canvas::pixelPerfect);
    t.Field("planeDistance", &Canvas::planeDistance);
    t.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
    t.Field("worldCamera", &Canvas::worldCamera);
}

ENGINE_REGISTER(CanvasScaler) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

ENGINE_REGISTER(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// ---- Canvas ----------------------------------------------------------------------------------
void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // CanvasUpdate::Run applies the scaler of each root again on every pass; doing it here makes
    // the factor current before the next pass.
    if (auto scaler = gameObject().GetComponent<CanvasScaler>()) scaler->Apply();
}

// Zero, negative and NaN factors become 1, because size() divides by the result.
void Canvas::SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }

bool Canvas::isRootCanvas() const {
    // Disabled canvases above do not count, so a nested canvas becomes a root while those over it
    // are off.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (fast::GetEnabled<Canvas>(p->gameObject())) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = fast::GetEnabled<Canvas>(p->gameObject())) root = c;
    return root;
}

int Canvas::effectiveSortingOrder() {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    // The nearest enabled canvas above answers for itself, so an override midway wins: under a
    // root of 5 and an overriding canvas of 20, this returns 20.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = fast::GetEnabled<Canvas>(p->gameObject())) return c->effectiveSortingOrder();
    return sortingOrder;
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(App::screenWidth()), static_cast<float>(App::screenHeight())) / scaleFactor_;
}

const Canvas* Canvas::RootCanvasOn(const SceneObject& object) {
    const Canvas* c = fast::GetEnabled<Canvas>(object);
    return c && c->isRootCanvas() ? c : nullptr;
}

void Canvas::ForceUpdateCanvases() { CanvasUpdate::Run(); }

// ---- CanvasScaler ----------------------------------------------------------------------------
float CanvasScaler::ComputeScale(float w, float h) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
        case ScaleMode::ConstantPhysicalSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
            const float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
            // For a 1600x900 screen and an 800x600 reference the ratios are 2 and 1.5. Expand
            // takes 1.5, so the canvas is never smaller than the reference (about 1067x600);
            // Shrink takes 2, so it is never larger (800x450).
            switch (screenMatchMode) {
                case ScreenMatchMode::Expand:
                    return std::min(sx, sy);
                case ScreenMatchMode::Shrink:
                    return std::max(sx, sy);
                default: {
                    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5
                    // give 1, where a plain average would give 1.25.
                    const float lw = std::log2(sx), lh = std::log2(sy);
                    return std::pow(2.0f, lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
                }
            }
        }
    }
    return 1;
}

void CanvasScaler::Apply() {
    // A disabled scaler leaves the canvas with the last factor written.
    if (!enabled()) return;
    if (auto* c = fast::Get<Canvas>(gameObject()))
        c->SetScaleFactor(
            ComputeScale(static_cast<float>(App::screenWidth()), static_cast<float>(App::screenHeight())));
}

// ---- CanvasGroup -----------------------------------------------------------------------------
CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect e;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject().components()) {
            CanvasGroup* g = fast::As<CanvasGroup>(c.get());
            if (!g || !g->enabled() || g->IsDestroying()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Only noted here, so the ignoring group and any others on the same object still count
            // before the climb ends. Alpha 0.5 under a parent of 0.5 gives 0.25, or 0.5 when the
            // lower group ignores its parents.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace engine
