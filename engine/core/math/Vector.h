/*
 * Value types for float vectors in two, three and four dimensions and for integer pairs, together
 * with their arithmetic and geometry helpers. Nothing is shared or stored between calls: the
 * helpers take vectors by value and return new ones, while Normalize, the compound operators and
 * the writable index change the object itself. Lengths, normalisation and clamping build on the
 * squared length, which needs no square root and so stays usable in constant expressions.
 * Conversions between the types are explicit, so a component is not dropped or added unnoticed.
 * The longer functions, and those that need a type declared later, are defined inline at the end.
 */
#pragma once
// Vectors of the left-handed world: x right, y up, z forward.
// == on float vectors is approximate: the squared distance is below 1e-10 (about 1e-5 apart).
#include <cmath>
#include <stdexcept>

#include "engine/core/math/Mathf.h"

namespace engine {

// Closeness is not transitive: a may equal b and b equal c while a differs from c, so == does not
// suit hashing or grouping. As an example, (1, 0) and (1.000005, 0) are about 5e-6 apart, which
// squares to 2.5e-11 and counts as equal.
inline constexpr float kVectorEqualSqr = 1e-10f;     // squared distance under which == holds
// The test against this is a strict greater-than, so a vector exactly this long also becomes zero.
inline constexpr float kVectorNormalizeMin = 1e-5f;  // shorter vectors normalise to zero

// Vector2Int names Vector2 in its rounding functions and Vector2 has a constructor from
// Vector2Int, so one of them has to be announced first.
struct Vector2;

// Integer pair with exact arithmetic and exact equality, unlike the float vectors below.
struct Vector2Int {
    int x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    // An index other than 0 or 1 throws; in a constant expression the throw turns into a compile
    // error. Returning a reference lets callers write v[0] = 3.
    constexpr int& operator[](int i) { return i == 0 ? x : i == 1 ? y : throw std::out_of_range("Vector2Int index"); }
    constexpr int operator[](int i) const {
        return i == 0 ? x : i == 1 ? y : throw std::out_of_range("Vector2Int index");
    }

    // The sum of squares is formed in int before the conversion to float, so the length must stay
    // below about 46340 for it to fit in 32 bits.
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
    constexpr int sqrMagnitude() const { return x * x + y * y; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    // Works on each component separately, so the result can be neither input: Min of (1, 5) and
    // (3, 2) is (1, 2). Applied with Max over a set of points, it gives the corners of their
    // bounding box.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Only declared here, because the bodies read v.x and v.y and Vector2 is still incomplete at
    // this point.
    static Vector2Int FloorToInt(Vector2 v);
    static Vector2Int CeilToInt(Vector2 v);
    static Vector2Int RoundToInt(Vector2 v);

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
    // Integer division truncates towards zero, so (-3, 3) / 2 gives (-1, 1), not the floor of the
    // quotient. The divisor must not be 0.
    friend constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
    // The compound operators go through the binary ones, so a change to the arithmetic is made in
    // one place.
    constexpr Vector2Int& operator+=(Vector2Int o) { return *this = *this + o; }
    constexpr Vector2Int& operator-=(Vector2Int o) { return *this = *this - o; }
    constexpr Vector2Int& operator*=(int d) { return *this = *this * d; }
    constexpr Vector2Int& operator/=(int d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
};

// Float pair for screen positions, sizes and plane geometry; a default one is (0, 0).
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit because large integers lose precision: a float holds every integer exactly only up
    // to 16777216.
    explicit constexpr Vector2(Vector2Int v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}

    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : throw std::out_of_range("Vector2 index"); }
    constexpr float operator[](int i) const {
        return i == 0 ? x : i == 1 ? y : throw std::out_of_range("Vector2 index");
    }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Works on a copy, so the vector it is called on keeps its length.
    Vector2 normalized() const {
        Vector2 v = *this;
        v.Normalize();
        return v;
    }
    // Scales to length 1 in place: (3, 4) has length 5 and becomes (0.6, 0.8). The length test
    // also fails for NaN, so a vector with a NaN component ends up as zero instead of spreading
    // the NaN.
    void Normalize() {
        const float m = magnitude();
        *this = m > kVectorNormalizeMin ? Vector2(x / m, y / m) : zero();
    }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    // Clamping t keeps the result between a and b; use LerpUnclamped to go past either end.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t = 0 gives a exactly, and t = 1.5 between 0 and 10 gives 15. At t = 1 rounding can miss b
    // when the ends differ greatly in size, because b - a is itself rounded.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when to lies counter-clockwise of from (x towards y).
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The cross term supplies only the sign. From right (1, 0) to up (0, 1) it is 1 * 1 - 0 *
        // 0 = 1, giving +90; with the arguments swapped it is -1.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // The normal must have unit length, since nothing here divides by its length. Direction (1,
    // -1) against normal (0, 1) has a dot product of -1, so f is 2 and the result is (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    // Any NaN component makes this false, even when a vector is compared with itself.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kVectorEqualSqr; }
};

// Triple used for positions and directions in the world.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    // z defaults to 0, so two numbers are enough for a point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    explicit constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector2 xy() const { return {x, y}; }

    constexpr float& operator[](int i) {
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : throw std::out_of_range("Vector3 index");
    }
    constexpr float operator[](int i) const {
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : throw std::out_of_range("Vector3 index");
    }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Returns a unit copy, or zero for a vector too short to have a usable direction; callers that
    // need a direction must handle that zero.
    Vector3 normalized() const {
        Vector3 v = *this;
        v.Normalize();
        return v;
    }
    void Normalize() {
        const float m = magnitude();
        *this = m > kVectorNormalizeMin ? Vector3(x / m, y / m, z / m) : zero();
    }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Left-handed: Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // The order of the arguments matters: swapping them negates the result. Parallel vectors
        // give zero, and the length is otherwise that of a times that of b times the sine of the
        // angle between them.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle signed by the turn about axis (positive as AngleAxis would turn from towards to).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the sign of the dot product is used, so axis need not have unit length. The size is
        // the full angle between the two vectors, not the angle seen when looking along axis. From
        // right to up about forward, the cross product is (0, 0, 1) and the dot product 1, so the
        // result is +90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Component of v along onNormal; zero for a (nearly) zero normal.
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        // Dividing by the squared length makes up for a normal of any length. With v = (3, 4, 0)
        // and onNormal = (2, 0, 0), sqr is 4 and f is 6 / 4 = 1.5, so the result is (3, 0, 0).
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < 1e-12f) return zero();
        const float f = Dot(v, onNormal) / sqr;
        return {onNormal.x * f, onNormal.y * f, onNormal.z * f};
    }
    // Removes the part of v along the normal and keeps the rest: (3, 4, 0) on the plane with
    // normal up gives (3, 0, 0). A nearly zero normal projects to zero, so v comes back unchanged.
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Needs a unit normal, as in the Vector2 version; a normal of length 2 would make the added
    // term four times too large.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kVectorEqualSqr; }
};

// Four floats treated alike: w takes part in length, dot product, distance and equality, just like
// x, y and z.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    // w is 0 unless the caller passes it, so a different w has to be given explicitly.
    explicit constexpr Vector4(Vector3 v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // z and w are not in the initialiser list and take their member defaults of 0.
    explicit constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    constexpr Vector3 xyz() const { return {x, y, z}; }
    constexpr Vector2 xy() const { return {x, y}; }

    constexpr float& operator[](int i) {
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : i == 3 ? w : throw std::out_of_range("Vector4 index");
    }
    constexpr float operator[](int i) const {
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : i == 3 ? w : throw std::out_of_range("Vector4 index");
    }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 normalized() const {
        Vector4 v = *this;
        v.Normalize();
        return v;
    }
    void Normalize() {
        const float m = magnitude();
        *this = m > kVectorNormalizeMin ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    // The same stepping rule as the Vector3 version, with the difference in w counted as part of
    // the distance.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        const Vector4 d = target - current;
        const float m = d.magnitude();
        return (m <= maxDistanceDelta || m == 0.0f) ? target : current + d / m * maxDistanceDelta;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 Project(Vector4 v, Vector4 onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        // The threshold is on the squared length, so a normal shorter than about 1e-6 gives zero
        // instead of a division by almost nothing.
        return sqr < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / sqr);
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kVectorEqualSqr; }
};

// These come after both structs because they need the complete Vector2. Each component is rounded
// on its own, by the Mathf function of the same name.
inline Vector2Int Vector2Int::FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
inline Vector2Int Vector2Int::CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
inline Vector2Int Vector2Int::RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

// Steps by at most maxDistanceDelta and returns target itself once it is within reach, so repeated
// calls arrive exactly and do not oscillate. From (0, 0) towards (3, 4) with a step of 2, the
// distance is 5 and the result is (1.2, 1.6). A negative step moves away from the target.
inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float m = d.magnitude();
    // The test for 0 matters only with a negative step, where the first comparison fails even at
    // the target and d / m would divide by zero.
    return (m <= maxDistanceDelta || m == 0.0f) ? target : current + d / m * maxDistanceDelta;
}

inline float Vector2::Angle(Vector2 from, Vector2 to) {
    // One square root of the product equals the product of the two lengths, so neither input has
    // to be normalised.
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, and acos would then return
    // NaN; the clamp prevents that. For (1, 0) and (0, 2) the quotient is 0 / 2 = 0, which gives
    // 90 degrees.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

inline Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // Comparing squares saves the square root for vectors already short enough, and those come
    // back bit for bit unchanged. maxLength must not be negative, because squaring hides its sign.
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float m = d.magnitude();
    // Reaching target returns it unmodified, so a caller may compare with it to see whether the
    // movement is finished.
    return (m <= maxDistanceDelta || m == 0.0f) ? target : current + d / m * maxDistanceDelta;
}

inline float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // The limit applies to the product of the lengths, so a very short vector still yields an
    // angle if the other one is long enough.
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    // sqr is above a square here and therefore positive, so the division is defined. Clamping (0,
    // 3, 4) to 2 divides by 5 and multiplies by 2, giving (0, 1.2, 1.6).
    return v / std::sqrt(sqr) * maxLength;
}

}  // namespace engine
