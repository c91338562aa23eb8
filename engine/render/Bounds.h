/*
 * Stores a box as centre and half-size and works out its corners on demand. Growing goes the other
 * way round: Encapsulate takes the present corners, widens them to the new point and hands them to
 * SetMinMax, which turns them back into centre and half-size.
 */
#pragma once
// An axis-aligned box given by its centre and half-size.
#include <algorithm>
#include <cmath>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // The box as it stands counts as content, so even a zero-size box contributes its centre to
    // the result.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }

    // The box around this box carried by an affine matrix.
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds b;
        b.center = m.MultiplyPoint3x4(center);
        for (int r = 0; r < 3; ++r) {
            // Absolute matrix entries keep a half-size from turning negative: a quarter turn about
            // z carries extents (2, 1, 1) to (1, 2, 1).
            float e = 0;
            for (int c = 0; c < 3; ++c) e += std::abs(m(r, c)) * (c == 0 ? extents.x : c == 1 ? extents.y : extents.z);
            (r == 0 ? b.extents.x : r == 1 ? b.extents.y : b.extents.z) = e;
        }
        return b;
    }
};

}  // namespace engine
