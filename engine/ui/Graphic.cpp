/*
 * Registers the fields of the canvas graphics and works out their hit tests, drawn colour and
 * preferred sizes. A hit test goes from Graphic::Raycast to RectangleContainsScreenPoint, which
 * has the screen point turned into the rectangle's local space and compares it with the rect
 * there. Canvas lookup and mask clipping both walk up the parents and count enabled components
 * only. Text sizes are estimates from character and line counts; no font is measured.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/ui/TypeCheck.h"
#include "engine/core/Serde.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// tint, fadeAlpha and depth_ are not registered: they are run-time state, set by controls and the
// canvas pass.
ENGINE_REGISTER(Graphic) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

ENGINE_REGISTER(Image) {
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}

// Only the texture's name is registered; a texture made at run time has to be assigned by code.
ENGINE_REGISTER(RawImage) {
    t.Field("textureName", &RawImage::textureName);
    t.Field("uvRect", &RawImage::uvRect);
}

ENGINE_REGISTER(Text) {
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("fontStyle", &Text::fontStyle);
    t.Field("alignment", &Text::alignment);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("supportRichText", &Text::supportRichText);
    t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    t.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    t.Field("verticalOverflow", &Text::verticalOverflow);
}

ENGINE_REGISTER(Mask) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }
ENGINE_REGISTER(RectMask2D) {}  // no settings: its rect clips the children

// ---- Graphic ---------------------------------------------------------------------------------
void Graphic::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

// Throws where a null might be expected, so callers can use the result directly. Awake adds the
// rectangle if the object has none.
RectTransform& Graphic::rectTransform() const {
    auto r = gameObject().GetComponent<RectTransform>();
    if (!r) throw NullReferenceError("graphic without a rectangle: " + gameObject().name);
    return *r;
}

// Starts at the object itself, and a disabled canvas is passed over in favour of one further up.
// Null when there is none; RaycastAll then uses sorting order 0.
Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = fast::GetEnabled<Canvas>(t->gameObject())) return c;
    return nullptr;
}

Color Graphic::drawColor() const {
    Color c = color * tint;
    // Fade and group alpha touch only the alpha channel: an alpha of 0.8 with a fade of 0.5 and a
    // group alpha of 0.5 ends as 0.2.
    c.a *= fadeAlpha * CanvasGroup::EffectOn(gameObject()).alpha;
    return c;
}

// Tests the graphic's own rectangle, then that of each clipping ancestor, so a child scrolled out
// of its mask cannot be hit. Masks clip by rectangle here, not by the shape of their picture, and
// one without a rectangle clips nothing.
bool Graphic::Raycast(Vector2 p) const {
    RectTransform* rt = fast::Get<RectTransform>(gameObject());
    if (!rt || !RectangleContainsScreenPoint(*rt, p)) return false;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const SceneObject& o = t->gameObject();
        const bool clips = fast::GetEnabled<Mask>(o) || fast::GetEnabled<RectMask2D>(o);
        if (!clips) continue;
        RectTransform* mr = fast::Get<RectTransform>(o);
        if (mr && !RectangleContainsScreenPoint(*mr, p)) return false;
    }
    return true;
}

// Writes local only when it returns true, so callers must check the result before using it.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) {
    // A ray into the screen at the pixel, against the rectangle's plane.
    const Transform& t = rect.transform();
    // A rectangle scaled to nothing (a hidden badge dot) covers no point; its inverse would
    // map every point to its pivot.
    const Vector3 scale = t.lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    const Vector3 normal = t.rotation() * Vector3::forward();
    const Vector3 origin(screen.x, screen.y, -100000.0f);
    const Vector3 dir = Vector3::forward();
    const float denom = Vector3::Dot(normal, dir);
    // The plane is nearly parallel to the ray, and dividing by denom would give a huge or infinite
    // distance.
    if (Mathf::Abs(denom) < 1e-6f) return false;
    // Distance along the ray to the plane. For an unrotated rectangle at z = 5 it is 5 + 100000 =
    // 100005, which brings the point back to z = 5.
    const float d = Vector3::Dot(t.position() - origin, normal) / denom;
    local = t.InverseTransformPoint(origin + dir * d).xy();
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
    const Rect r = rect.rect();
    // Edges count as inside on both sides, as a finger on a border still hits.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// ---- Image -----------------------------------------------------------------------------------
void Image::SetNativeSize() {
    if (!sprite.known) return;
    // The anchors are brought together first, because a size delta is the full size only when they
    // do not stretch the rectangle.
    rectTransform().SetAnchorMax(rectTransform().anchorMin());
    rectTransform().SetSizeDelta(sprite.size());
}

float Image::preferredWidth() const { return sprite.known ? sprite.size().x : 0; }
float Image::preferredHeight() const { return sprite.known ? sprite.size().y : 0; }

// ---- Text ------------------------------------------------------------------------------------
Text::Text() { color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1); }

namespace {
// A trailing line break adds no line: "a\n" gives one line and "a\n\n" two. Empty text gives one
// empty line, so its height is still that of a line.
std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    if (out.empty()) out.emplace_back();
    return out;
}
// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "é" is two bytes
// and counts once.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

float Text::preferredWidth() const {
    size_t longest = 0;
    for (auto& l : Lines(text)) longest = std::max(longest, Utf8Length(l));
    // Takes each character as half the font size wide, so a longest line of 10 characters at size
    // 20 gives 100. Wrapping plays no part.
    return static_cast<float>(longest) * static_cast<float>(fontSize) * 0.5f;
}

float Text::preferredHeight() const {
    // Each line takes 1.15 times the font size: two lines at size 20 and line spacing 1 give 46.
    return static_cast<float>(Lines(text).size()) * static_cast<float>(fontSize) * 1.15f * lineSpacing;
}

}  // namespace engine
