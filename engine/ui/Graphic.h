#pragma once
// Base of everything drawn on a canvas. Nothing is drawn here: the fields hold what a renderer
// needs (colour, the transition tint and fade set by controls, the draw order).
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, Component)

public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Set by controls (colour transitions, a toggle's check mark); multiplied into the colour.
    Color tint = Color::white();
    float fadeAlpha = 1;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;               // the nearest enabled canvas above (or on) this object
    int depth() const { return depth_; }  // draw order within its canvas; -1 when not drawn
    // The colour a renderer draws: colour x tint x fade x the canvas groups' alpha.
    Color drawColor() const;
    // Whether a screen point (pixels) is on this graphic: inside its rectangle and every
    // clipping mask above it.
    virtual bool Raycast(Vector2 screenPoint) const;
    virtual void SetNativeSize() {}
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    void CrossFadeColor(Color target) { tint = target; }
    void CrossFadeAlpha(float alpha) { fadeAlpha = alpha; }

protected:
    void Awake() override;

private:
    friend class CanvasUpdate;
    int depth_ = -1;
};

// Screen point (pixels) to a rectangle's local point; false when the rectangle's plane is edge-on.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
// A world point to screen pixels (UI world space is screen space).
inline Vector2 WorldToScreenPoint(const Vector3& world) { return world.xy(); }

}  // namespace engine
