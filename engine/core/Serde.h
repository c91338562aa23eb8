/*
 * Each Serde specialization turns one math type into a JSON array in a fixed component order and
 * back. Most reads copy the current value into a float array, let detail::ReadFloats overwrite
 * what the input supplies, and rebuild the value from it. Missing or unusable numbers therefore
 * keep what the caller had set beforehand, such as a default. The integer vector and the
 * quaternion follow stricter rules of their own.
 */
#pragma once
// Serialization of the math types: arrays of numbers; colours also as "#RRGGBB[AA]".
#include "engine/core/math/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace detail {
template <size_t N>
void WriteFloats(Json& out, const float (&v)[N]) {
    out = Json::array();
    for (float f : v) out.push_back(f);
}
// Entries match by position: a non-number leaves its slot alone and extra entries are ignored.
// With v = {1, 2, 3}, the input [5, null] gives {5, 2, 3}.
template <size_t N>
void ReadFloats(const Json& in, float (&v)[N]) {
    if (!in.is_array()) return;
    for (size_t i = 0; i < N && i < in.size(); ++i)
        if (in[i].is_number()) v[i] = in[i].get<float>();
}
}  // namespace detail

template <>
struct Serde<Vector2> {
    static void Write(const Vector2& v, Json& out, WriteContext&) { out = Json::array({v.x, v.y}); }
    static void Read(const Json& in, Vector2& v, ReadContext&) {
        float f[2] = {v.x, v.y};
        detail::ReadFloats(in, f);
        v = Vector2(f[0], f[1]);
    }
};
template <>
struct Serde<Vector2Int> {
    static void Write(const Vector2Int& v, Json& out, WriteContext&) { out = Json::array({v.x, v.y}); }
    static void Read(const Json& in, Vector2Int& v, ReadContext&) {
        // Both components or neither: a shorter array leaves v unchanged.
        if (in.is_array() && in.size() >= 2) v = Vector2Int(in[0].get<int>(), in[1].get<int>());
    }
};
template <>
struct Serde<Vector3> {
    static void Write(const Vector3& v, Json& out, WriteContext&) { out = Json::array({v.x, v.y, v.z}); }
    static void Read(const Json& in, Vector3& v, ReadContext&) {
        float f[3] = {v.x, v.y, v.z};
        detail::ReadFloats(in, f);
        v = Vector3(f[0], f[1], f[2]);
    }
};
template <>
struct Serde<Vector4> {
    static void Write(const Vector4& v, Json& out, WriteContext&) { out = Json::array({v.x, v.y, v.z, v.w}); }
    static void Read(const Json& in, Vector4& v, ReadContext&) {
        float f[4] = {v.x, v.y, v.z, v.w};
        detail::ReadFloats(in, f);
        v = Vector4(f[0], f[1], f[2], f[3]);
    }
};
// Quaternions: Euler angles in degrees [x, y, z] when written by hand, [x, y, z, w] otherwise.
template <>
struct Serde<Quaternion> {
    static void Write(const Quaternion& q, Json& out, WriteContext&) { out = Json::array({q.x, q.y, q.z, q.w}); }
    static void Read(const Json& in, Quaternion& q, ReadContext&) {
        if (!in.is_array()) return;
        // The length alone picks the form, so any other length leaves q unchanged.
        if (in.size() == 3) {
            float f[3] = {0, 0, 0};
            detail::ReadFloats(in, f);
            q = Quaternion::Euler(f[0], f[1], f[2]);
        } else if (in.size() == 4) {
            // Starts from identity, not from the current q, so a non-number entry reads as 0, or
            // as 1 for w.
            float f[4] = {0, 0, 0, 1};
            detail::ReadFloats(in, f);
            q = Quaternion(f[0], f[1], f[2], f[3]);
        }
    }
};
template <>
struct Serde<Color> {
    static void Write(const Color& c, Json& out, WriteContext&) { out = Json::array({c.r, c.g, c.b, c.a}); }
    static void Read(const Json& in, Color& c, ReadContext&) {
        if (in.is_string()) {
            // Parsed into a temporary, so a string that fails to parse leaves c as it was.
            Color parsed;
            if (Color::TryParseHtmlString(in.get<std::string>(), parsed)) c = parsed;
            return;
        }
        // Three numbers are enough: [1, 0, 0] sets the colour and keeps the current alpha.
        float f[4] = {c.r, c.g, c.b, c.a};
        detail::ReadFloats(in, f);
        c = Color(f[0], f[1], f[2], f[3]);
    }
};
template <>
struct Serde<Rect> {
    static void Write(const Rect& r, Json& out, WriteContext&) { out = Json::array({r.x, r.y, r.width, r.height}); }
    static void Read(const Json& in, Rect& r, ReadContext&) {
        // The last two numbers are a size, not the opposite corner.
        float f[4] = {r.x, r.y, r.width, r.height};
        detail::ReadFloats(in, f);
        r = Rect(f[0], f[1], f[2], f[3]);
    }
};

}  // namespace engine
