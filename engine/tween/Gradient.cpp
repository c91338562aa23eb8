/*
 * Evaluates colour and alpha as two separate key tracks that share one mode, and converts both to
 * and from JSON. Sample does the work for either track and needs its keys in time order; SetKeys
 * establishes that order, and Read passes its result through it. Code that assigns the public key
 * vectors directly has to sort them itself.
 */
#include "engine/tween/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
// Holds the first and last key outside their times and gives the fallback for an empty track. The
// getter picks the blended field, so one search serves both key types.
template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, GradientMode mode, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const K& a = keys[i - 1];
        const K& b = keys[i];
        // Fixed takes the key at the end of the segment, not the one at its start: with keys at 0
        // and 0.5, t = 0.2 gives the key at 0.5.
        if (mode == GradientMode::Fixed) return get(b);
        const float span = b.time - a.time;
        // A segment without length would divide by zero; it takes the later key instead.
        const float f = span > 0 ? (t - a.time) / span : 1;
        return get(a) + (get(b) - get(a)) * f;
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = Sample(colorKeys, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; });
    // Overwrites the alpha that came with the colour keys, so only the alpha track decides
    // opacity.
    c.a = Sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

// Replaces both tracks and leaves the mode alone. Keys with equal times keep their given order.
void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

void Serde<Gradient>::Write(const Gradient& g, Json& out, WriteContext& ctx) {
    out = Json::object();
    out["mode"] = EnumName(g.mode);
    Json colors = Json::array();
    for (auto& k : g.colorKeys) {
        Json c;
        Serde<Color>::Write(k.color, c, ctx);
        colors.push_back(Json{{"color", c}, {"time", k.time}});
    }
    Json alphas = Json::array();
    for (auto& k : g.alphaKeys) alphas.push_back(Json{{"alpha", k.alpha}, {"time", k.time}});
    out["colorKeys"] = std::move(colors);
    out["alphaKeys"] = std::move(alphas);
}

void Serde<Gradient>::Read(const Json& in, Gradient& g, ReadContext& ctx) {
    if (!in.is_object()) return;
    if (in.contains("mode")) Serde<GradientMode>::Read(in["mode"], g.mode, ctx);
    // Starting from the present keys lets a track that is absent from the JSON survive. A track
    // given as an empty array is cleared, and Evaluate then uses white or full alpha for it.
    std::vector<GradientColorKey> colors = g.colorKeys;
    std::vector<GradientAlphaKey> alphas = g.alphaKeys;
    if (in.contains("colorKeys") && in["colorKeys"].is_array()) {
        colors.clear();
        for (auto& j : in["colorKeys"]) {
            GradientColorKey k;
            if (j.contains("color")) Serde<Color>::Read(j["color"], k.color, ctx);
            k.time = j.value("time", 0.0f);
            colors.push_back(k);
        }
    }
    if (in.contains("alphaKeys") && in["alphaKeys"].is_array()) {
        alphas.clear();
        for (auto& j : in["alphaKeys"]) alphas.push_back({j.value("alpha", 1.0f), j.value("time", 0.0f)});
    }
    g.SetKeys(std::move(colors), std::move(alphas));
}

}  // namespace engine
