#pragma once
// Typed tweens of sprite-kit colours (see engine/tween/TypedTween.h). The property-tween name
// "color" also works on SpriteRenderer and TextMesh.
#include "engine/tween/TypedTween.h"

namespace engine {

class SpriteRenderer;
class TextMesh;

namespace tw {
TweenRef ColorTo(SpriteRenderer& sprite, Color end, float duration);
TweenRef Fade(SpriteRenderer& sprite, float endAlpha, float duration);
TweenRef ColorTo(TextMesh& text, Color end, float duration);
}  // namespace tw
}  // namespace engine
