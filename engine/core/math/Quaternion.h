#pragma once
// Rotations as unit quaternions in the left-handed world (x right, y up, z forward).
// A positive angle about an axis turns clockwise when looking along the axis towards the origin:
//   AngleAxis(90, up) * forward == right, AngleAxis(90, right) * forward == down,
//   AngleAxis(90, forward) * right == up.
// Euler angles are degrees (x pitch, y yaw, z roll), applied z first, then x, then y, all about the
// world axes: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
#include "engine/core/math/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
    // Looking straight up or down (pitch 90 or 270) the roll reads 0 and the yaw takes it all.
    Vector3 eulerAngles() const;
    // Rotation of angleDeg about axis (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // The angle in degrees and the unit axis of this rotation (angle 0..360).
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;
    // Turns forward onto the given forward and up as close as possible to the given up.
    // A zero forward gives identity; an up parallel to forward is ignored.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation that turns the direction from onto the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shortest arc; Slerp clamps t to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised straight-line interpolation along the shortest arc; Lerp clamps t to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta degrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Normalize(Quaternion q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    // a * b rotates by b first, then by a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates the vector.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), u the vector part.
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // The same rotation within about 0.16 degrees (q and -q are the same rotation).
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Dot(a, b)) > 1.0f - 1e-6f; }
};

}  // namespace engine
