#pragma once
// An axis-aligned rectangle: position (x, y) is the minimum corner, y grows upwards.
// Contains includes the min edges and excludes the max edges; rectangles that only touch
// do not overlap.
#include "engine/core/math/Vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Edge setters move one edge and keep the opposite one where it was.
    constexpr void SetXMin(float v) {
        const float keep = xMax();
        x = v;
        width = keep - v;
    }
    constexpr void SetYMin(float v) {
        const float keep = yMax();
        y = v;
        height = keep - v;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetMin(Vector2 v) {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    constexpr void SetMax(Vector2 v) {
        SetXMax(v.x);
        SetYMax(v.y);
    }
    // These keep the size.
    constexpr void SetPosition(Vector2 v) {
        x = v.x;
        y = v.y;
    }
    constexpr void SetCenter(Vector2 v) {
        x = v.x - width / 2.0f;
        y = v.y - height / 2.0f;
    }
    constexpr void SetSize(Vector2 v) {
        width = v.x;
        height = v.y;
    }

    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

}  // namespace engine
