#include "engine/core/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Rotation from the images of the three unit axes (an orthonormal, left-handed basis).
Quaternion FromBasis(Vector3 X, Vector3 Y, Vector3 Z) {
    const float m00 = X.x, m01 = Y.x, m02 = Z.x;
    const float m10 = X.y, m11 = Y.y, m12 = Z.y;
    const float m20 = X.z, m21 = Y.z, m22 = Z.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates to stay accurate.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Degrees wrapped into [0, 360).
float Wrap360(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    const Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    const Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Read the rotation matrix R = Ry * Rx * Rz in double precision:
    //   R12 = -sin(pitch), R02 / R22 = tan(yaw), R10 / R11 = tan(roll).
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vector3::zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    const double r00 = 1 - 2 * (qy * qy + qz * qz);
    const double r02 = 2 * (qx * qz + qw * qy);
    const double r10 = 2 * (qx * qy + qw * qz);
    const double r11 = 1 - 2 * (qx * qx + qz * qz);
    const double r12 = 2 * (qy * qz - qw * qx);
    const double r20 = 2 * (qx * qz - qw * qy);
    const double r22 = 1 - 2 * (qx * qx + qy * qy);
    const double cosPitch = std::sqrt(r10 * r10 + r11 * r11);
    const double toDeg = 180.0 / 3.14159265358979323846;
    const double pitch = std::atan2(-r12, cosPitch);
    double yaw, roll;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Straight up or down: yaw and roll turn about the same axis, give it all to yaw.
        roll = 0.0;
        yaw = std::atan2(-r20, r00);
    }
    return {Wrap360(pitch * toDeg), Wrap360(yaw * toDeg), Wrap360(roll * toDeg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const float m = axis.magnitude();
    if (m < 1e-6f) return identity();
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const Vector3 a = axis * (std::sin(half) / m);
    return {a.x, a.y, a.z, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angleDeg = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    axis = s > 1e-7f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 Z = forward.normalized();
    if (Z == Vector3::zero()) return identity();
    Vector3 X = Vector3::Cross(up, Z);
    if (X.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), Z);
    X.Normalize();
    const Vector3 Y = Vector3::Cross(Z, X);
    return FromBasis(X, Y, Z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.normalized(), t = to.normalized();
    if (f == Vector3::zero() || t == Vector3::zero()) return identity();
    // Half a turn to the half-way vector h: (f x h, f . h). Unlike (f x t, 1 + f . t) this keeps its
    // precision when the two are nearly opposite.
    Vector3 h = f + t;
    const float hm = h.magnitude();
    if (hm < 1e-6f) {
        // Opposite: half a turn about any axis square to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    h /= hm;
    const Vector3 c = Vector3::Cross(f, h);
    return Normalize({c.x, c.y, c.z, Vector3::Dot(f, h)});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The angle of a^-1 * b from its vector part and scalar part: accurate for tiny angles too.
    const Quaternion d = Normalize(Inverse(a) * b);
    const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(s, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Min(d, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= maxDegreesDelta || angle == 0.0f) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < 1e-6f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

}  // namespace engine
