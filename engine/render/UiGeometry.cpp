/*
 * Builds triangle lists, appending to the caller's vector without clearing it. Quad is the base
 * for sliced pictures and for horizontal and vertical fills. Radial fills go through Sector, which
 * cuts a fan out of a unit square, and Filled then stretches the result onto the real rectangle.
 * Texture coordinates follow from each point's relative place in its rectangle, so a partial fill
 * crops the picture instead of squeezing it.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {
namespace {

// A rectangle without width or height maps to the starting edge of uv, which avoids a division by
// zero.
Vector2 UvAt(const Rect& rect, const Rect& uv, Vector2 p) {
    const float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    const float ty = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

void Tri(const Rect& rect, const Rect& uv, Vector2 a, Vector2 b, Vector2 c, std::vector<UiPoint>& out) {
    out.push_back({a, UvAt(rect, uv, a)});
    out.push_back({b, UvAt(rect, uv, b)});
    out.push_back({c, UvAt(rect, uv, c)});
}

// Where the ray from centre at angle (degrees) leaves the rectangle.
Vector2 Exit(const Rect& r, Vector2 centre, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e30f;
    // The nearest side the ray heads for wins: from (0.5, 0.5) at 45 degrees in the unit square it
    // leaves at (1, 1). The threshold matters for a centre on an edge: at 90 degrees the cosine
    // comes out as a tiny negative number, and without it the left side would give t = 0 and
    // collapse the point onto the centre.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - centre.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - centre.y) / dy);
    if (t > 1e29f) t = 0;
    return {centre.x + dx * t, centre.y + dy * t};
}

float AngleOf(Vector2 centre, Vector2 p) { return std::atan2(p.y - centre.y, p.x - centre.x) * Mathf::Rad2Deg; }

// The sector from start sweeping by sweep degrees (negative: clockwise) around centre, cut to
// the rectangle, as a fan through the rectangle's corners inside the sector.
void Sector(const Rect& rect, const Rect& uv, Vector2 centre, float start, float sweep, std::vector<UiPoint>& out) {
    if (std::fabs(sweep) < 1e-4f) return;
    // Corners join the two end angles because the outline bends there; a triangle spanning a
    // corner would cut it off.
    std::vector<float> angles{start, start + sweep};
    const Vector2 corners[4] = {
        {rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()}, {rect.xMax(), rect.yMax()}, {rect.xMin(), rect.yMax()}};
    const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    // From the centre of the unit square, start -90 and sweep -90 cover -180 to -90. Only the
    // corner (0, 0), at -135, lands inside, which gives two triangles.
    for (const Vector2& c : corners) {
        if ((c - centre).sqrMagnitude() < 1e-8f) continue;  // the centre itself
        float a = AngleOf(centre, c);
        // Bring the corner's angle into the sector's range, if it is in it at all.
        while (a < lo - 1e-3f) a += 360;
        while (a > hi + 1e-3f) a -= 360;
        // The margin keeps a corner lying exactly on an end of the range; the near-duplicate angle
        // this can add is skipped below.
        if (a >= lo - 1e-3f && a <= hi + 1e-3f) angles.push_back(a);
    }
    // Sorting makes the fan run counterclockwise whichever way the sweep goes, the same winding as
    // Quad's.
    std::sort(angles.begin(), angles.end());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] < 1e-4f) continue;
        Tri(rect, uv, centre, Exit(rect, centre, angles[i]), Exit(rect, centre, angles[i + 1]), out);
    }
}

}  // namespace

void UiGeometry::Quad(const Rect& r, const Rect& uv, std::vector<UiPoint>& out) {
    const Vector2 a{r.xMin(), r.yMin()}, b{r.xMax(), r.yMin()}, c{r.xMax(), r.yMax()}, d{r.xMin(), r.yMax()};
    Tri(r, uv, a, b, c, out);
    Tri(r, uv, a, c, d, out);
}

void UiGeometry::Sliced(const Rect& r, const Rect& uv, Vector4 border, Vector4 uvBorder, std::vector<UiPoint>& out) {
    // border: x left, y bottom, z right, w top.
    float l = border.x, b = border.y, rr = border.z, t = border.w;
    // Width 30 with borders 20 and 40 gives k = 0.5, so they become 10 and 20 and the middle
    // column vanishes. The uv borders stay as given, so the corners show their whole picture, only
    // smaller.
    if (l + rr > r.width && l + rr > 0) {
        const float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    const float us[4] = {uv.xMin(), uv.xMin() + uvBorder.x, uv.xMax() - uvBorder.z, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uvBorder.y, uv.yMax() - uvBorder.w, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Leaves out slices without area, such as those of a zero border or a squeezed-out
            // middle.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            Quad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                 Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), out);
        }
}

void UiGeometry::Filled(const Rect& r, const Rect& uv, FillKind kind, int origin, float amount, bool clockwise,
                        std::vector<UiPoint>& out) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return;
    // Wraps any origin into 0..3, negative ones too: -1 becomes 3 and 5 becomes 1.
    origin = ((origin % 4) + 4) % 4;
    switch (kind) {
        case FillKind::Horizontal: {
            Rect part = r;
            part.width = r.width * amount;
            // A fill of 0.25 from the right on a width of 100 covers x 75 to 100 and the last
            // quarter of the picture.
            if (origin == 1) part.x = r.xMax() - part.width;
            Quad(part, Rect(UvAt(r, uv, part.min()), UvAt(r, uv, part.max()) - UvAt(r, uv, part.min())), out);
            return;
        }
        case FillKind::Vertical: {
            Rect part = r;
            part.height = r.height * amount;
            if (origin == 1) part.y = r.yMax() - part.height;
            Quad(part, Rect(UvAt(r, uv, part.min()), UvAt(r, uv, part.max()) - UvAt(r, uv, part.min())), out);
            return;
        }
        default:
            break;
    }
    // Radial fills turn in the rectangle's normalised space (as the picture's own square), so
    // the share shown follows the fill amount whatever the rectangle's proportions.
    const Rect unit(0, 0, 1, 1);
    std::vector<UiPoint> cut;
    if (kind == FillKind::Radial90) {
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The angle where a clockwise turn enters the square from that corner. Origin 0 runs from
        // 90 down to 0; counterclockwise starts 90 lower and covers the same quarter the other
        // way.
        const float cwStart = 90.0f - 90.0f * static_cast<float>(origin);
        Sector(unit, unit, corners[origin], clockwise ? cwStart : cwStart - 90.0f,
               (clockwise ? -90.0f : 90.0f) * amount, cut);
    } else if (kind == FillKind::Radial180) {
        const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // The same scheme around the middle of an edge: origin 0 runs clockwise from 180 to 0,
        // through the half-plane above the bottom edge.
        const float cwStart = 180.0f - 90.0f * static_cast<float>(origin);
        Sector(unit, unit, edges[origin], clockwise ? cwStart : cwStart - 180.0f,
               (clockwise ? -180.0f : 180.0f) * amount, cut);
    } else {
        Sector(unit, unit, {0.5f, 0.5f}, -90.0f + 90.0f * static_cast<float>(origin),
               (clockwise ? -360.0f : 360.0f) * amount, cut);
    }
    // Positions in the unit square serve as fractions for both the rectangle and the uv area.
    for (const UiPoint& p : cut)
        out.push_back({{r.x + p.position.x * r.width, r.y + p.position.y * r.height},
                       {uv.x + p.position.x * uv.width, uv.y + p.position.y * uv.height}});
}

// Only one side shrinks: 200 by 100 at aspect 1 with pivot 0.5 becomes 100 wide, moved right by
// 50. Non-positive sizes or aspects return the rectangle unchanged.
Rect UiGeometry::PreserveAspect(const Rect& r, float aspect, Vector2 pivot) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    Rect out = r;
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * pivot.y;
    }
    return out;
}

// Absolute values make winding irrelevant, but overlapping triangles count twice. One or two
// leftover points are ignored.
float UiGeometry::Area(const std::vector<UiPoint>& t) {
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine
