/*
 * Draws sprites and text meshes as flat geometry, one batch per sprite camera. Draw collects the
 * objects once, then for each camera filters them by layer and depth range, sorts them back to
 * front and passes them to DrawSprite or DrawTextMesh. Both add triangles in local space together
 * with a world matrix, and the batch must have begun with the camera's projection before they run.
 * Nothing here binds a target, so the caller has to do that first.
 */
#include "engine/render/SpriteKitDrawer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiBatch.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/sprite2d/UIItem.h"

namespace engine {
namespace {

// One object that passed a camera's filter; the list is rebuilt for every camera. The distance
// runs along the camera's forward axis, not straight to the object.
struct Drawable {
    Component* component;
    int sortingOrder;
    float distance;
    size_t order;
};

void DrawSprite(const SpriteRenderer& sr, UiBatch& batch) {
    const Sprite& s = sr.sprite;
    const TexturePtr tex = CanvasDrawer::SpriteTexture(s);
    const Vector2 size = sr.localSize();
    const Vector2 pivot = s.known ? s.pivot : Vector2(0.5f, 0.5f);
    // Places the pivot at the local origin: pivot (0.5, 0.5) and size (2, 1) give a rectangle from
    // (-1, -0.5) to (1, 0.5).
    Rect rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    Rect uv(0, 0, 1, 1);
    if (tex && s.known && s.rect.width > 0 && s.rect.height > 0) {
        const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        // Turns the sheet's pixels into fractions: a sprite 64 wide at x 128 on a texture 256 wide
        // starts at 0.5 and spans 0.25.
        uv = Rect(s.rect.x / w, s.rect.y / h, s.rect.width / w, s.rect.height / h);
    }
    if (auto* clipped = dynamic_cast<const ClippedSprite*>(&sr)) {
        const Rect c = clipped->clipRect;
        // The clip is given in fractions and cuts rectangle and texture part alike, so the picture
        // is cropped, not squeezed. A clip width of 0.5 halves both.
        rect =
            Rect(rect.x + c.x * rect.width, rect.y + c.y * rect.height, c.width * rect.width, c.height * rect.height);
        uv = Rect(uv.x + c.x * uv.width, uv.y + c.y * uv.height, c.width * uv.width, c.height * uv.height);
    }
    // Starts at the far edge and runs backwards: x 0.5 with width 0.25 becomes x 0.75 with width
    // -0.25. Flipping after the clip mirrors the cropped picture inside its own rectangle.
    if (sr.flipX) uv = Rect(uv.xMax(), uv.y, -uv.width, uv.height);
    if (sr.flipY) uv = Rect(uv.x, uv.yMax(), uv.width, -uv.height);
    std::vector<UiPoint> tris;
    UiGeometry::Quad(rect, uv, tris);
    batch.Add(tex, UiBatch::Picture, tris, sr.transform().localToWorldMatrix(),
              sr.color * UIItem::TintOf(sr.gameObject()));
}

void DrawTextMesh(const TextMesh& tm, UiBatch& batch) {
    // Once a text has been committed, the committed one is shown, and later changes to text stay
    // out of sight until the next commit.
    const std::string& text = tm.commitCount() > 0 ? tm.committedText() : tm.text;
    if (text.empty()) return;
    std::shared_ptr<Font> font = Font::Get();
    if (!font) return;
    TextStyle style;
    // With characterSize 1 and fontSize 0 the default of 32 applies, giving 0.32 units.
    style.size = tm.characterSize *
                 static_cast<float>(tm.fontSize > 0 ? tm.fontSize : SpriteKitDrawer::kDefaultFontSize) / 100.0f;
    // The anchor counts through three rows of three: 5 is column 2, row 1, so right and middle.
    const int column = static_cast<int>(tm.anchor) % 3, row = static_cast<int>(tm.anchor) / 3;
    style.hAlign = column == 0 ? TextHAlign::Left : column == 1 ? TextHAlign::Center : TextHAlign::Right;
    style.vAlign = row == 0 ? TextVAlign::Top : row == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
    style.wrap = false;
    style.color = tm.color;
    const Matrix4x4 toWorld = tm.transform().localToWorldMatrix();
    style.pixelsPerUnit = batch.PixelsPerUnit(toWorld);
    TextLayoutResult layout = TextLayout::Layout(*font, text, Rect(0, 0, 0, 0), style);
    for (GlyphQuad& q : layout.quads) q.color = Color::white();  // a text mesh is one colour
    CanvasDrawer::AddText(*font, layout, toWorld, batch, tm.color * UIItem::TintOf(tm.gameObject()));
}

}  // namespace

void SpriteKitDrawer::Draw(RenderDevice& device, int screenWidth, int screenHeight) {
    std::vector<Ref<SpriteCamera>> cameras = SpriteCamera::All();
    if (cameras.empty()) return;
    std::reverse(cameras.begin(), cameras.end());  // All() lists the highest depth first
    std::vector<Ref<SpriteRenderer>> sprites = FindObjectsOfType<SpriteRenderer>();
    std::vector<Ref<TextMesh>> texts = FindObjectsOfType<TextMesh>();
    // Leaves before the viewport is touched when there is nothing to draw.
    if (sprites.empty() && texts.empty()) return;
    device.Viewport(0, 0, screenWidth, screenHeight);
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(std::max(1, screenHeight));
    std::vector<Drawable> items;
    for (auto& cam : cameras) {
        const Transform& ct = cam->transform();
        const Vector3 pos = ct.position(), fwd = ct.forward();
        const uint32_t mask = static_cast<uint32_t>(cam->cullingMask);
        items.clear();
        // Adds a component if this camera shows it. Only its position is tested against the clip
        // planes, not its extent.
        auto consider = [&](Component& c, int sorting) {
            if (!c.enabled() || c.IsDestroying()) return;
            const int layer = c.gameObject().layer;
            if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return;
            const float d = Vector3::Dot(c.transform().position() - pos, fwd);
            if (d < cam->nearClipPlane || d > cam->farClipPlane) return;
            items.push_back({&c, sorting, d, items.size()});
        };
        for (auto& s : sprites) consider(*s, s->sortingOrder);
        // Texts sort as order 0, so a sprite at -1 lies behind them and one at 1 in front. At
        // equal order and distance the stable sort draws sprites first, as they were added first.
        for (auto& t : texts) consider(*t, 0);
        if (items.empty()) continue;
        std::stable_sort(items.begin(), items.end(), [](const Drawable& a, const Drawable& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        });
        const float h = cam->orthographicSize, w = h * aspect;
        // The objects look along +z, while the projection expects -z, so z is flipped before
        // inverting: a point 10 units ahead gets view z -10.
        const Matrix4x4 view =
            (Matrix4x4::TRS(pos, ct.rotation(), Vector3::one()) * Matrix4x4::Scale({1, 1, -1})).inverse();
        UiBatch batch(device);
        batch.Begin(Matrix4x4::Ortho(-w, w, -h, h, cam->nearClipPlane, cam->farClipPlane) * view, screenWidth,
                    screenHeight);
        for (const Drawable& d : items) {
            if (auto* sr = dynamic_cast<SpriteRenderer*>(d.component))
                DrawSprite(*sr, batch);
            else if (auto* tm = dynamic_cast<TextMesh*>(d.component))
                DrawTextMesh(*tm, batch);
        }
        // The batch lives for one camera only, so what it still holds is sent before the next
        // projection takes over.
        batch.Flush();
    }
}

}  // namespace engine
