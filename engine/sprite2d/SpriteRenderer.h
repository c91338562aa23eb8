#pragma once
// Sprites of the sprite kit in world space: a sprite by name with a tint, a clipped sprite that
// shows only part of itself, and a text mesh. They draw nothing here; the fields are what a
// renderer draws. World size of a sprite: its pixel size / pixels per unit x the transform's scale
// (an unknown sprite counts as one unit square).
#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer, Component)

public:
    Sprite sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;

    void SetSprite(const std::string& name) { sprite = Sprites::Find(name); }
    const std::string& spriteName() const { return sprite.name; }
    // Size in the object's own units before its transform's scale.
    Vector2 localSize() const;
};

// Shows the part of the sprite inside clipRect (x, y, width, height in the sprite's 0..1 space).
class ClippedSprite : public SpriteRenderer {
    ENGINE_COMPONENT(ClippedSprite, SpriteRenderer)

public:
    Rect clipRect{0, 0, 1, 1};
    // The clip rectangle kept within 0..1.
    void SetClipRect(Rect r);
};

class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh, Component)

public:
    std::string text;
    Color color = Color::white();
    std::string font;
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int maxChars = 0;  // 0: no limit

    // Makes the text and colour the ones drawn (the kit rebuilds its mesh here); counts commits.
    void Commit();
    const std::string& committedText() const { return committedText_; }
    int commitCount() const { return commits_; }

private:
    std::string committedText_;
    int commits_ = 0;
};

}  // namespace engine
