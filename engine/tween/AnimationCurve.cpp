/*
 * Keeps a curve as a list of keys in time order, finds the two keys around a given time and blends
 * between them, and converts the list to and from JSON. The constructor sorts the keys and AddKey
 * inserts at the right place; Evaluate relies on that order for its binary search, so code that
 * edits the public key vector directly has to keep it. Reading JSON ends in the same constructor,
 * so stored keys may come in any order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The sort is stable, so keys that share a time keep the order they were given in. Unlike AddKey,
// this path accepts such duplicates.
AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // With t strictly between the first and last key times, the first key later than t is neither
    // the first key nor the end, so both it and its predecessor exist.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent holds the value until the next key (a step).
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights. Tangents are slopes per unit of time while s runs 0..1, hence the
    // factor dt on both. Keys (0, 0) and (2, 10) with flat tangents at t = 0.5 give s = 0.25 and
    // h01 = 0.15625, so the result is 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it =
        std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float v) { return k.time < v; });
    // The times are compared exactly, so keys a tiny fraction apart are both kept.
    if (it != keys.end() && it->time == key.time) return -1;
    const auto index = it - keys.begin();
    keys.insert(it, key);
    return static_cast<int>(index);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0. From (0, 0) to (2, 10) it is
    // 5, set on the inner sides only, because Evaluate holds the end values outside the keys.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

namespace {
float ReadTangent(const Json& j) {
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) {  // JSON has no infinity: "inf" / "-inf"
        const auto s = j.get<std::string>();
        if (s == "inf" || s == "Infinity") return INFINITY;
        if (s == "-inf" || s == "-Infinity") return -INFINITY;
    }
    return 0;
}
Json WriteTangent(float v) {
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return v;
}
}  // namespace

void Serde<AnimationCurve>::Write(const AnimationCurve& c, Json& out, WriteContext&) {
    Json keys = Json::array();
    for (const Keyframe& k : c.keys)
        keys.push_back(Json::array({k.time, k.value, WriteTangent(k.inTangent), WriteTangent(k.outTangent)}));
    out = Json{{"keys", std::move(keys)}};
}

// Leaves the curve as it was when there is no key array, while an empty array gives an empty
// curve. Missing or mistyped numbers in an array entry stay 0.
void Serde<AnimationCurve>::Read(const Json& in, AnimationCurve& c, ReadContext&) {
    const Json* keys = &in;
    if (in.is_object()) {
        if (!in.contains("keys")) return;
        keys = &in["keys"];
    }
    if (!keys->is_array()) return;
    std::vector<Keyframe> out;
    for (const Json& k : *keys) {
        Keyframe f;
        if (k.is_array()) {
            if (k.size() > 0 && k[0].is_number()) f.time = k[0].get<float>();
            if (k.size() > 1 && k[1].is_number()) f.value = k[1].get<float>();
            if (k.size() > 2) f.inTangent = ReadTangent(k[2]);
            if (k.size() > 3) f.outTangent = ReadTangent(k[3]);
        } else if (k.is_object()) {
            f.time = k.value("time", 0.0f);
            f.value = k.value("value", 0.0f);
            if (k.contains("inTangent")) f.inTangent = ReadTangent(k["inTangent"]);
            if (k.contains("outTangent")) f.outTangent = ReadTangent(k["outTangent"]);
        }
        out.push_back(f);
    }
    c = AnimationCurve(std::move(out));
}

}  // namespace engine
