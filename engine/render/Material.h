#pragma once
// How a surface looks: a colour, an optional texture with its offset and tiling, named float
// properties, and whether lights shade it. Materials are values: each renderer holds its own.
// A colour with alpha below 1 draws blended, after the opaque surfaces.
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/Reflection.h"
#include "engine/core/Serde.h"
#include "engine/media/Textures.h"

namespace engine {

struct MaterialFloat {
    ENGINE_RECORD(MaterialFloat)
    std::string name;
    float value = 0;
};

struct Material {
    ENGINE_RECORD(Material)
    std::string name = "Default";
    Color color = Color::white();
    TexturePtr mainTexture;  // empty: plain colour
    Vector2 mainTextureOffset = Vector2(0, 0);
    Vector2 mainTextureScale = Vector2(1, 1);
    bool unlit = false;  // true: the colour as it is, no light or shade
    std::vector<MaterialFloat> floats;

    Material() = default;
    explicit Material(Color c) : color(c) {}

    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property) const;  // 0 when not set
    void SetFloat(std::string_view property, float value);
    bool transparent() const { return color.a < 1.0f; }
};

}  // namespace engine
