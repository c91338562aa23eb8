#pragma once
// A colour gradient: colour keys and alpha keys over 0..1, blended linearly (or held with Fixed).
// The default gradient is opaque white. Scene form:
//   {"mode": "Blend", "colorKeys": [{"color": "#FF0000", "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}, ...]}
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/Serde.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::white();
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    std::vector<GradientColorKey> colorKeys{{Color::white(), 0}, {Color::white(), 1}};
    std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};
    GradientMode mode = GradientMode::Blend;

    Color Evaluate(float time) const;
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
};

template <>
struct Serde<Gradient> {
    static void Write(const Gradient& g, Json& out, WriteContext&);
    static void Read(const Json& in, Gradient& g, ReadContext&);
};

}  // namespace engine

ENGINE_ENUM(engine::GradientMode, {"Blend", engine::GradientMode::Blend}, {"Fixed", engine::GradientMode::Fixed})
