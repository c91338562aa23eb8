/*
 * Registers the sprite and text components with their fields and tween properties, and works out
 * the values derived from them: a sprite's unscaled size, a clip rectangle held inside the sprite,
 * and the committed copy of a text.
 */
#include "engine/sprite2d/SpriteRenderer.h"

#include "engine/core/Serde.h"
#include "engine/tween/PropTween.h"

namespace engine {

ENGINE_REGISTER(SpriteRenderer) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Method("SetSprite", [](SpriteRenderer& s, const Value& v) { s.SetSprite(ValueAs<std::string>(v)); });
}

ENGINE_REGISTER(ClippedSprite) { t.Field("clipRect", &ClippedSprite::clipRect); }

ENGINE_REGISTER(TextMesh) {
    t.Field("text", &TextMesh::text);
    t.Field("color", &TextMesh::color);
    t.Field("font", &TextMesh::font);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("characterSize", &TextMesh::characterSize);
    t.Field("anchor", &TextMesh::anchor);
    t.Field("maxChars", &TextMesh::maxChars);
    t.Method("Commit", &TextMesh::Commit);
}

namespace {
// The value is not read; initialising it is what runs the registrations, during static
// initialisation.
[[maybe_unused]] const bool propertiesRegistered = [] {
    TweenProperties::Register<SpriteRenderer, Color>(
        "color", [](SpriteRenderer& s) { return s.color; }, [](SpriteRenderer& s, const Color& c) { s.color = c; });
    TweenProperties::Register<TextMesh, Color>(
        "color", [](TextMesh& t) { return t.color; }, [](TextMesh& t, const Color& c) { t.color = c; });
    return true;
}();
}  // namespace

Vector2 SpriteRenderer::localSize() const {
    if (!sprite.known || sprite.pixelsPerUnit <= 0) return {1, 1};
    return sprite.size() / sprite.pixelsPerUnit;
}

void ClippedSprite::SetClipRect(Rect r) {
    // The origin is clamped first because it bounds the extent: x 0.75 with width 0.5 leaves a
    // width of 0.25.
    const float x = Mathf::Clamp01(r.x), y = Mathf::Clamp01(r.y);
    clipRect = Rect(x, y, Mathf::Clamp(r.width, 0.0f, 1 - x), Mathf::Clamp(r.height, 0.0f, 1 - y));
}

// Edits to text reach committedText_ only here. With maxChars 5, "HELLO WORLD" commits as "HELLO"
// while text stays whole; the count rises even if nothing changed.
void TextMesh::Commit() {
    committedText_ =
        maxChars > 0 && static_cast<int>(text.size()) > maxChars ? text.substr(0, static_cast<size_t>(maxChars)) : text;
    ++commits_;
}

}  // namespace engine
