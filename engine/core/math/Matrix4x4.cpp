/*
 * Builds transform and projection matrices and inverts them, addressing elements column by column
 * so that m[12] to m[14] hold the translation. TRS and Perspective start from an all-zero matrix
 * and Ortho from identity, so each writes only the elements that differ. determinant and inverse
 * share Adjugate, and both get the determinant by multiplying the matrix's first column with the
 * adjugate's first row.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The element formulas give a pure rotation only for a unit quaternion. A rotation of nearly
    // zero length becomes identity here.
    const Quaternion q = Quaternion::Normalize(rotation);
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    // Columns are the rotated axes, each stretched by its scale.
    r.m[0] = (1 - 2 * (y * y + z * z)) * scale.x;
    // Half a turn's half, 90 degrees about y, has y = w = 0.7071, so this column becomes (0, 0,
    // -1) and the third (1, 0, 0): forward turns to right.
    r.m[1] = 2 * (x * y + w * z) * scale.x;
    r.m[2] = 2 * (x * z - w * y) * scale.x;
    r.m[4] = 2 * (x * y - w * z) * scale.y;
    r.m[5] = (1 - 2 * (x * x + z * z)) * scale.y;
    r.m[6] = 2 * (y * z + w * x) * scale.y;
    r.m[8] = 2 * (x * z + w * y) * scale.z;
    r.m[9] = 2 * (y * z - w * x) * scale.z;
    r.m[10] = (1 - 2 * (x * x + y * y)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower angle gives a
    // larger scale. An angle of 0 would divide by zero.
    const float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Makes w equal to -z, so the later divide shrinks distant points. With zNear 1 and zFar 3 the
    // depth row is -2, -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    // Opposite bounds must differ. With left 0 and right 800 the scale is 0.0025 and the offset
    // -1, so x = 0 maps to -1 and x = 800 to 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

namespace {

// Cofactors of a column-major 4x4 matrix: inv = adjugate (before dividing by the determinant).
void Adjugate(const float* a, float* inv) {
    // Entries are written already transposed, so callers need only scale them. inv must not
    // overlap a, because every entry still reads the original elements.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
}

}  // namespace

float Matrix4x4::determinant() const {
    float adj[16];
    Adjugate(m, adj);
    return m[0] * adj[0] + m[1] * adj[4] + m[2] * adj[8] + m[3] * adj[12];
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    Adjugate(m, r.m);
    const float det = m[0] * r.m[0] + m[1] * r.m[4] + m[2] * r.m[8] + m[3] * r.m[12];
    // Only an exact zero counts as singular, so a nearly singular matrix still yields very large
    // elements. The second test catches overflow and NaN.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    const float invDet = 1.0f / det;
    // For Scale(2, 4, 5) the determinant is 40 and the first adjugate element 20, giving 0.5.
    for (float& v : r.m) v *= invDet;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // When w is 0, as for a point at z = 0 under Perspective, the undivided result is returned.
    return w != 0.0f ? v / w : v;
}

}  // namespace engine
