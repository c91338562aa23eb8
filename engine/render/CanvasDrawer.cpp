/*
 * Walks the root canvases and turns their images, raw images and texts into textured triangles
 * collected by one UiBatch. Draw picks and sorts the roots, sets up a pixel-sized projection, lets
 * DrawTree recurse through each hierarchy and then flushes. Parents are drawn before their
 * children and siblings in child order, so later objects cover earlier ones. The clip rectangle is
 * passed down by value, which means a mask affects its own subtree and siblings keep the outer
 * clip. Geometry is built in local rectangle space and placed by each object's world matrix.
 */
#include "engine/render/CanvasDrawer.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Textures.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't overlap give a zero-size result at x0, y0, not a negative size, so
    // everything below such a mask is clipped away.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The screen-space box around a rectangle's corners.
Rect ScreenBox(const RectTransform& rt) {
    // A rotated rectangle gets the upright box around all four corners, so a rotated mask clips to
    // a larger area than its own shape.
    Vector3 c[4];
    rt.GetWorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

TextHAlign HAlignOf(TextAnchor a) {
    // Anchors are numbered row by row, three to a row: value 5 has column 2 (right) here and row 1
    // (middle) in VAlignOf.
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? TextHAlign::Left : column == 1 ? TextHAlign::Center : TextHAlign::Right;
}
TextVAlign VAlignOf(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    return row == 0 ? TextVAlign::Top : row == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
}

bool Clips(const SceneObject& o) {
    auto m = o.GetComponent<Mask>();
    auto r = o.GetComponent<RectMask2D>();
    return (m && m->enabled()) || (r && r->enabled());
}

Rect SpriteUv(const Sprite& s, const TexturePtr& tex) {
    // Without a texture or a known sheet rectangle the whole texture range is used. Otherwise
    // pixels become fractions: a 32x32 sprite at x = 64, y = 0 in a 256x128 texture gives (0.25,
    // 0, 0.125, 0.25).
    if (!tex || !s.known || s.rect.width <= 0 || s.rect.height <= 0) return Rect(0, 0, 1, 1);
    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    return Rect(s.rect.x / w, s.rect.y / h, s.rect.width / w, s.rect.height / h);
}

void DrawImage(const Image& img, UiBatch& batch) {
    const RectTransform& rt = img.rectTransform();
    Rect rect = rt.rect();
    const Sprite& s = img.sprite;
    const TexturePtr tex = CanvasDrawer::SpriteTexture(s);
    const Rect uv = SpriteUv(s, tex);
    std::vector<UiPoint> tris;
    const bool sized = s.known && s.rect.width > 0 && s.rect.height > 0;
    // The sprite's height divides here, so an unknown or empty sprite rectangle keeps the full
    // layout rectangle.
    if (img.preserveAspect && sized && (img.type == ImageType::Simple || img.type == ImageType::Filled))
        rect = UiGeometry::PreserveAspect(rect, s.rect.width / s.rect.height, rt.pivot());
    const bool bordered = sized && (s.border.x > 0 || s.border.y > 0 || s.border.z > 0 || s.border.w > 0);
    switch (img.type) {
        case ImageType::Sliced:
        case ImageType::Tiled:
            if (bordered) {
                const Canvas* canvas = img.canvas();
                const float ref = canvas ? canvas->referencePixelsPerUnit : 100.0f;
                // Scales border pixels to canvas units: with a reference of 100 and a sprite of
                // 200 pixels per unit, k is 0.5 and a 20 pixel border is drawn 10 units wide.
                const float k = s.pixelsPerUnit > 0 ? ref / s.pixelsPerUnit : 1.0f;
                // Texture-space borders are fractions of the whole texture and are not scaled by
                // k. With no texture the sprite's own size stands in; bordered implies it is above
                // zero.
                const float tw = tex ? static_cast<float>(tex->width()) : s.rect.width;
                const float th = tex ? static_cast<float>(tex->height()) : s.rect.height;
                UiGeometry::Sliced(rect, uv, s.border * k,
                                   Vector4(s.border.x / tw, s.border.y / th, s.border.z / tw, s.border.w / th), tris);
                break;
            }
            // With no border there is nothing to hold fixed at the edges, so one stretched quad is
            // enough.
            UiGeometry::Quad(rect, uv, tris);
            break;
        case ImageType::Filled:
            UiGeometry::Filled(rect, uv, static_cast<FillKind>(static_cast<int>(img.fillMethod)), img.fillOrigin,
                               img.fillAmount, img.fillClockwise, tris);
            break;
        case ImageType::Simple:
            UiGeometry::Quad(rect, uv, tris);
            break;
    }
    batch.Add(tex, UiBatch::Picture, tris, img.transform().localToWorldMatrix(), img.drawColor());
}

void DrawRawImage(const RawImage& img, UiBatch& batch) {
    // A texture set directly wins over the name, which is looked up only when there is none.
    TexturePtr tex = img.texture ? img.texture : Textures::Load(img.textureName);
    std::vector<UiPoint> tris;
    UiGeometry::Quad(img.rectTransform().rect(), img.uvRect, tris);
    batch.Add(tex, UiBatch::Picture, tris, img.transform().localToWorldMatrix(), img.drawColor());
}

void DrawText(const Text& text, UiBatch& batch) {
    if (text.text.empty()) return;
    const bool bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    std::shared_ptr<Font> font = Font::Get(bold ? FontFace::Bold : FontFace::Regular);
    // A missing bold face falls back to the regular one; with neither, the text is skipped.
    if (!font) font = Font::Get(FontFace::Regular);
    if (!font) return;
    const Rect rect = text.rectTransform().rect();
    TextStyle style;
    style.size = static_cast<float>(text.fontSize);
    style.hAlign = HAlignOf(text.alignment);
    style.vAlign = VAlignOf(text.alignment);
    style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    style.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    style.lineSpacing = text.lineSpacing;
    style.richText = text.supportRichText;
    style.color = text.drawColor();
    // The fit is computed after wrapping, spacing and rich text are set, since the style is passed
    // to the measurement; the result replaces the nominal font size.
    if (text.resizeTextForBestFit)
        style.size = static_cast<float>(
            TextLayout::BestFitSize(*font, text.text, rect, style, text.resizeTextMinSize, text.resizeTextMaxSize));
    const Matrix4x4 toWorld = text.transform().localToWorldMatrix();
    // Depends on the object's full world scale and has to be set before Layout, which receives it
    // through the style.
    style.pixelsPerUnit = batch.PixelsPerUnit(toWorld);
    const TextLayoutResult layout = TextLayout::Layout(*font, text.text, rect, style);
    CanvasDrawer::AddText(*font, layout, toWorld, batch);
}

}  // namespace

void CanvasDrawer::AddText(Font& font, const TextLayoutResult& layout, const Matrix4x4& toWorld, UiBatch& batch,
                           Color tint) {
    // Runs of one colour and one kind of glyph go together.
    std::vector<UiPoint> tris;
    Color current;
    bool coverage = false;
    // Submits the pending quads with the colour and kind they were gathered under, so it has to
    // run before current and coverage are overwritten by the next glyph.
    auto flush = [&] {
        batch.Add(font.atlas(), coverage ? UiBatch::Picture : UiBatch::DistanceText, tris, toWorld, current * tint);
        tris.clear();
    };
    for (const GlyphQuad& q : layout.quads) {
        // Three red glyphs followed by two white ones become two Add calls. The empty check keeps
        // the first glyph from flushing against the initial colour.
        if (!tris.empty() && (!(q.color == current) || q.coverage != coverage)) flush();
        current = q.color;
        coverage = q.coverage;
        engine::Rect at = q.position;
        if (q.coverage) {
            // Only coverage glyphs are moved onto whole pixels: they were rasterised for one exact
            // pixel size and would blur between pixels, while distance glyphs can be sampled
            // anywhere.
            const Vector2 d = batch.PixelSnap(toWorld, {at.x, at.y});
            at.x += d.x;
            at.y += d.y;
        }
        UiGeometry::Quad(at, q.uv, tris);
    }
    if (!tris.empty()) flush();
}

TexturePtr CanvasDrawer::SpriteTexture(const Sprite& s) {
    if (s.texture) return s.texture;
    if (s.textureName.empty() || !Engine::Current()) return nullptr;
    // Sheets name their picture next to them; a bare name may also be a texture asset. Lookups
    // are remembered (misses too), so drawing costs no file checks.
    static std::map<std::string, TexturePtr, std::less<>> found;
    // The assets root is part of the key, so changing it doesn't bring back pictures found under
    // the former root.
    const std::string key = App::assetsRoot() + "\n" + s.textureName;
    if (auto it = found.find(key); it != found.end()) return it->second;
    namespace fs = std::filesystem;
    const fs::path besideSheet = fs::path(App::assetsRoot()) / "sprites" / s.textureName;
    std::error_code ec;
    TexturePtr tex;
    if (fs::is_regular_file(besideSheet, ec)) tex = Textures::LoadFile(besideSheet.string());
    if (!tex) tex = Textures::Load(s.textureName);
    // A null result is stored as well, so a name that failed once stays missing for the rest of
    // the process, even if its file appears later.
    found[key] = tex;
    return tex;
}

void CanvasDrawer::DrawTree(const SceneObject& o, UiBatch& batch, bool clipped, const Rect& clip) {
    if (!o.activeInHierarchy()) return;
    auto mask = o.GetComponent<Mask>();
    // This hides the mask object's own graphics only; its children are still visited and clipped
    // below.
    const bool hideOwnGraphic = mask && mask->enabled() && !mask->showMaskGraphic;
    // The inherited clip is set again for each object because drawing an earlier sibling's subtree
    // may have left a narrower one in the batch. The object's own mask is not applied to its own
    // graphics.
    batch.SetClip(clipped, clip);
    for (auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled() || g->IsDestroying() || hideOwnGraphic) continue;
        if (!o.GetComponent<RectTransform>()) continue;
        if (auto* img = dynamic_cast<Image*>(g))
            DrawImage(*img, batch);
        else if (auto* raw = dynamic_cast<RawImage*>(g))
            DrawRawImage(*raw, batch);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(*text, batch);
    }
    bool childClipped = clipped;
    Rect childClip = clip;
    if (Clips(o))
        if (auto rt = o.GetComponent<RectTransform>()) {
            // Nested masks can only narrow the area. The first mask on a path has no outer
            // rectangle to intersect with, as clip is meaningless while clipped is false.
            childClip = clipped ? Intersect(clip, ScreenBox(*rt)) : ScreenBox(*rt);
            childClipped = true;
        }
    for (Transform* child : o.transform().children()) DrawTree(child->gameObject(), batch, childClipped, childClip);
}

void CanvasDrawer::Draw(RenderDevice& device, int screenWidth, int screenHeight, bool overSpriteKit) {
    std::vector<Ref<Canvas>> roots;
    for (auto& c : FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas() && (c->sortingOrder > 0) == overSpriteKit) roots.push_back(c);
    if (roots.empty()) return;
    // Canvases with equal keys keep the order in which they were found, so their overlap doesn't
    // flicker between frames.
    std::stable_sort(roots.begin(), roots.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        const bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay,
                   bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // When just one of the two is an overlay canvas, the other goes first, whatever their
        // sorting orders are.
        if (ao != bo) return !ao;
        return a->sortingOrder < b->sortingOrder;
    });
    device.Viewport(0, 0, screenWidth, screenHeight);
    UiBatch batch(device);
    // One unit is one pixel with the origin at the bottom left. The wide depth range keeps
    // elements with a large z offset from being clipped.
    batch.Begin(
        Matrix4x4::Ortho(0, static_cast<float>(screenWidth), 0, static_cast<float>(screenHeight), -100000, 100000),
        screenWidth, screenHeight);
    for (auto& canvas : roots) DrawTree(canvas->gameObject(), batch, false, Rect());
    // Pending triangles must go out before the scissor is switched off, or the last batch would
    // lose its clip.
    batch.Flush();
    device.Scissor(false);
}

}  // namespace engine
