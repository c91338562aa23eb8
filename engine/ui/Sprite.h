#pragma once
// Sprites: named regions of a texture with a size in pixels. Both UI kits draw them by name.
//
// Sprite sheets are JSON files under assets/sprites/, all read on first lookup:
//   { "texture": "ui_main.png", "pixelsPerUnit": 100,
//     "sprites": [ {"name": "LightDot", "rect": [0, 0, 32, 32], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]} ] }
// A name found in no sheet is still a valid sprite: drawn as a flat colour, with no known size
// (so "native size" leaves a graphic as it is). Scenes store a sprite as its name.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/core/Serde.h"

namespace engine {

class Texture2D;  // engine/media; held only by pointer here

struct Sprite {
    std::string name;
    std::string textureName;
    Rect rect;  // pixels in the texture; size is the sprite's own size
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;  // left, bottom, right, top (for sliced drawing)
    float pixelsPerUnit = 100;
    bool known = false;  // found in a sprite sheet (or made from a texture)
    std::shared_ptr<Texture2D> texture;

    bool valid() const { return !name.empty(); }
    Vector2 size() const { return rect.size(); }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name && a.texture == b.texture; }
};

class Sprites {
public:
    // The sprite of that name from the sheets, or a plain named sprite; empty name: no sprite.
    static Sprite Find(const std::string& name);
    static bool Exists(const std::string& name);
    // A sprite over a region of a run-time texture (downloaded pictures).
    static Sprite Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, std::string name = {},
                         float pixelsPerUnit = 100);
    // Adds or replaces one sprite (tests and generated content).
    static void Register(const Sprite& sprite);
    // Forgets what was read; the next lookup reads the sheets again (the asset root may change).
    static void Reload();
};

template <>
struct Serde<Sprite> {
    static void Write(const Sprite& s, Json& out, WriteContext&) { out = s.valid() ? Json(s.name) : Json(); }
    static void Read(const Json& in, Sprite& s, ReadContext&) {
        if (in.is_string())
            s = Sprites::Find(in.get<std::string>());
        else if (in.is_null())
            s = Sprite{};
    }
};

}  // namespace engine
