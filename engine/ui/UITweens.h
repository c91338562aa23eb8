#pragma once
// Typed tweens of the canvas toolkit (see engine/tween/TypedTween.h for the chain settings).
// Rectangle tweens share their target with the object's transform, so killing the tweens of
// either stops both. Also registers the property-tween names "anchoredPosition", "sizeDelta"
// (rectangles), "color" (graphics) and "alpha" (canvas groups).
#include "engine/tween/TypedTween.h"

namespace engine {

class RectTransform;
class Graphic;
class CanvasGroup;
class Scrollbar;
class ScrollRect;

namespace tw {

TweenRef AnchorPos(RectTransform& rect, Vector2 end, float duration);
TweenRef AnchorPosX(RectTransform& rect, float end, float duration);
TweenRef AnchorPosY(RectTransform& rect, float end, float duration);
TweenRef AnchorPos3D(RectTransform& rect, Vector3 end, float duration);
TweenRef SizeDelta(RectTransform& rect, Vector2 end, float duration);
TweenRef ColorTo(Graphic& graphic, Color end, float duration);
TweenRef Fade(Graphic& graphic, float endAlpha, float duration);
TweenRef Fade(CanvasGroup& group, float endAlpha, float duration);
TweenRef Value(Scrollbar& scrollbar, float end, float duration);
TweenRef NormalizedPos(ScrollRect& scroll, Vector2 end, float duration);

}  // namespace tw
}  // namespace engine
