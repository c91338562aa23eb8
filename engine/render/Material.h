#pragma once
// How a surface looks: a colour, an optional texture with its offset and tiling, named float
// properties, and whether lights shade it. Materials are values: each renderer holds its own,
// and may instead draw a shared one (MaterialPtr, see MeshRenderer).
// Opacity is the colour's alpha times the float "_Alpha" when the material has one; below 1 the
// surface draws blended, after the opaque surfaces.
#include <memory>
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

// A texture under a property name other than the main texture's.
struct MaterialTexture {
    ENGINE_RECORD(MaterialTexture)
    std::string name;
    TexturePtr texture;
};

struct Material {
    ENGINE_RECORD(Material)
    static constexpr const char* kMainTextureProperty = "_MainTex";
    std::string name = "Default";
    Color color = Color::white();
    TexturePtr mainTexture;  // empty: plain colour
    Vector2 mainTextureOffset = Vector2(0, 0);
    Vector2 mainTextureScale = Vector2(1, 1);
    bool unlit = false;  // true: the colour as it is, no light or shade
    std::vector<MaterialFloat> floats;
    // Shaders are known by name: materials naming one shader use the same one. Ours draws every
    // shader alike (lit or unlit as the flag says).
    std::string shader = "Standard";
    std::vector<MaterialTexture> textures;  // further textures by property name

    Material() = default;
    explicit Material(Color c) : color(c) {}

    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property) const;  // 0 when not set
    // By property name; kMainTextureProperty is mainTexture. Empty when not set.
    TexturePtr GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, TexturePtr texture);
    void SetFloat(std::string_view property, float value);
    float alpha() const;  // colour alpha times "_Alpha" (when set), clamped to 0..1
    bool transparent() const { return alpha() < 1.0f; }
};

// A material drawn by many renderers at once. Changing it changes all of them.
using MaterialPtr = std::shared_ptr<Material>;

// Shared materials by name: files assets/materials/<name>.json (a Material record) loaded once,
// and materials registered at run time. A shared-material field in an asset file is its name.
class Materials {
public:
    // Registered names first; empty when there is no such material (no log line).
    static MaterialPtr Load(const std::string& name);
    static void Register(const std::string& name, MaterialPtr material);
    static void Clear();  // forgets every loaded and registered material
};

template <>
struct Serde<MaterialPtr> {
    static void Write(const MaterialPtr& v, Json& out, WriteContext&) {
        if (v)
            out = v->name;
        else
            out = nullptr;
    }
    static void Read(const Json& in, MaterialPtr& v, ReadContext& ctx);
};

}  // namespace engine
