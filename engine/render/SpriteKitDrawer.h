#pragma once
// Draws the sprite kit through its cameras (lowest depth first, over the 3D scene and the
// canvases): sprites as textured quads of their sheet's size at their pivot (a sprite no sheet
// knows is a flat-colour unit square), clipped sprites, and text meshes. Within a camera:
// lower sorting orders first, then farther before nearer. A text mesh's em is
// characterSize x fontSize / 100 units (fontSize 0 counts as 32), so text matches sprites at 100
// pixels per unit; it is placed around its object by its anchor.
namespace engine {

class RenderDevice;

class SpriteKitDrawer {
public:
    static constexpr int kDefaultFontSize = 32;
    void Draw(RenderDevice& device, int screenWidth, int screenHeight);
};

}  // namespace engine
