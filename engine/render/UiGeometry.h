#pragma once
// The shapes the UI kits draw, in a rectangle's own space: plain, nine-sliced and filled
// pictures as triangles with texture coordinates. No drawing here.
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector.h"

namespace engine {

struct UiPoint {
    Vector2 position;
    Vector2 uv;
};

enum class FillKind { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class UiGeometry {
public:
    // Two triangles covering rect with uv over uvRect.
    static void Quad(const Rect& rect, const Rect& uvRect, std::vector<UiPoint>& out);
    // Nine slices: border (left, bottom, right, top) in rect units keeps its size, the middle
    // stretches; borders are shrunk evenly when the rectangle is too small for them.
    static void Sliced(const Rect& rect, const Rect& uvRect, Vector4 border, Vector4 uvBorder,
                       std::vector<UiPoint>& out);
    // The part of rect a fill shows. origin: Horizontal 0 left 1 right; Vertical 0 bottom 1 top;
    // Radial90 the corner 0 bottom-left 1 top-left 2 top-right 3 bottom-right; Radial180 the edge
    // 0 bottom 1 left 2 top 3 right; Radial360 the start 0 bottom 1 right 2 top 3 left.
    static void Filled(const Rect& rect, const Rect& uvRect, FillKind kind, int origin, float amount, bool clockwise,
                       std::vector<UiPoint>& out);
    // Rect shrunk to the aspect (width / height), placed by pivot.
    static Rect PreserveAspect(const Rect& rect, float aspect, Vector2 pivot);
    // Total area of a triangle list (for checks).
    static float Area(const std::vector<UiPoint>& triangles);
};

}  // namespace engine
