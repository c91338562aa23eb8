#pragma once
// Draws the canvas toolkit: every root canvas (by sorting order, overlay canvases last) and
// below it, in hierarchy order, its images (sprites as textured quads, flat colour for sprites
// no sheet knows; simple, sliced and filled), raw images and texts. Masks and rect masks clip
// what is below them to their rectangle. Canvas world space is screen pixels.
#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/media/Texture2D.h"

namespace engine {

class Font;
class RenderDevice;
class SceneObject;
class UiBatch;
struct Sprite;
struct TextLayoutResult;

class CanvasDrawer {
public:
    // The root canvases under the sprite kit (sorting order 0 or less), or the ones over it (a
    // sorting order above 0: dialogs over a sprite-kit screen).
    void Draw(RenderDevice& device, int screenWidth, int screenHeight, bool overSpriteKit = false);

    // The texture a sprite shows: its own, else its sheet's picture (assets/sprites/<file>, then
    // the textures folder); empty for sprites drawn as flat colour.
    static TexturePtr SpriteTexture(const Sprite& sprite);
    // Adds a laid-out text of `font` (distance glyphs as distance text, coverage glyphs as
    // pictures), each run in its colour times `tint`.
    static void AddText(Font& font, const TextLayoutResult& layout, const Matrix4x4& toWorld, UiBatch& batch,
                        Color tint = Color::white());

private:
    void DrawTree(const SceneObject& object, UiBatch& batch, bool clipped, const Rect& clip);
};

}  // namespace engine
