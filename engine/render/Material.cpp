/*
 * Looks up a material's properties by name and resolves shared materials for asset files. The main
 * texture and colour are plain members, while other floats and textures sit in lists searched from
 * the front, where the setters replace an entry or append one. Reading a material field goes
 * through Materials::Load, which tries the registered map, then the map of files already tried,
 * then the disk. Both maps live in one static cache until Clear, and handing out the same pointer
 * for a name is what makes a material shared.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER_RECORD(MaterialFloat) {
    t.Field("name", &MaterialFloat::name);
    t.Field("value", &MaterialFloat::value);
}

ENGINE_REGISTER_RECORD(MaterialTexture) {
    t.Field("name", &MaterialTexture::name);
    t.Field("texture", &MaterialTexture::texture);
}

ENGINE_REGISTER_RECORD(Material) {
    t.Field("name", &Material::name);
    t.Field("color", &Material::color);
    t.Field("mainTexture", &Material::mainTexture);
    t.Field("mainTextureOffset", &Material::mainTextureOffset);
    t.Field("mainTextureScale", &Material::mainTextureScale);
    t.Field("unlit", &Material::unlit);
    t.Field("floats", &Material::floats);
    t.Field("shader", &Material::shader);
    t.Field("textures", &Material::textures);
}

TexturePtr Material::GetTexture(std::string_view property) const {
    if (property == kMainTextureProperty) return mainTexture;
    for (const MaterialTexture& t : textures)
        if (t.name == property) return t.texture;
    return nullptr;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
    if (property == kMainTextureProperty) {
        mainTexture = std::move(texture);
        return;
    }
    for (MaterialTexture& t : textures)
        if (t.name == property) {
            t.texture = std::move(texture);
            return;
        }
    textures.push_back({std::string(property), std::move(texture)});
}

bool Material::HasProperty(std::string_view property) const {
    if (property == "_Color" || property == "_MainTex") return true;
    for (const MaterialFloat& f : floats)
        if (f.name == property) return true;
    return false;
}

float Material::GetFloat(std::string_view property) const {
    for (const MaterialFloat& f : floats)
        if (f.name == property) return f.value;
    return 0;
}

// Only the first "_Alpha" counts, and a missing one leaves the colour's alpha alone, where
// GetFloat would give 0. A colour alpha of 0.5 with "_Alpha" 0.5 gives 0.25; with "_Alpha" 3 the
// product 1.5 is clamped to 1.
float Material::alpha() const {
    float a = color.a;
    for (const MaterialFloat& f : floats)
        if (f.name == "_Alpha") {
            a *= f.value;
            break;
        }
    return std::clamp(a, 0.0f, 1.0f);
}

void Material::SetFloat(std::string_view property, float value) {
    for (MaterialFloat& f : floats)
        if (f.name == property) {
            f.value = value;
            return;
        }
    floats.push_back({std::string(property), value});
}

namespace {
struct MaterialCache {
    std::map<std::string, MaterialPtr, std::less<>> registered;
    std::map<std::string, MaterialPtr, std::less<>> files;  // by assets root and name; misses kept as empty
};

MaterialCache& M() {
    static MaterialCache c;
    return c;
}
}  // namespace

MaterialPtr Materials::Load(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = M().registered.find(name); it != M().registered.end()) return it->second;
    // Without a current engine the lookup ends before the file cache, so this miss is not
    // remembered and a later call can still find the file.
    if (!Engine::Current()) return nullptr;
    const std::string key = App::assetsRoot() + "\n" + name;
    if (auto it = M().files.find(key); it != M().files.end()) return it->second;
    MaterialPtr loaded;
    const std::filesystem::path path = std::filesystem::path(App::assetsRoot()) / "materials" / (name + ".json");
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        Json j;
        if (assets::ReadFile(path.string(), j) && j.is_object()) {
            loaded = std::make_shared<Material>();
            ReadContext ctx;
            ctx.where = path.string();
            Serde<Material>::Read(j, *loaded, ctx);
            // The lookup name replaces any name in the file, because Serde writes the name back
            // and Load must find the same material by it.
            loaded->name = name;
        } else {
            Log::Error("Materials: cannot read " + path.string());
        }
    }
    // Misses and unreadable files are stored too, so the disk is tried and the error logged once
    // per root and name until Clear.
    M().files[key] = loaded;
    return loaded;
}

void Materials::Register(const std::string& name, MaterialPtr material) {
    if (!material) {
        // An empty pointer withdraws the name, after which Load turns to the files for it.
        M().registered.erase(name);
        return;
    }
    material->name = name;
    M().registered[name] = std::move(material);
}

void Materials::Clear() {
    M().registered.clear();
    M().files.clear();
}

void Serde<MaterialPtr>::Read(const Json& in, MaterialPtr& v, ReadContext& ctx) {
    if (in.is_null()) {
        v = nullptr;
        return;
    }
    // Any other JSON type leaves the field as it was.
    if (!in.is_string()) return;
    v = Materials::Load(in.get<std::string>());
    if (!v) Log::Warning("no material named \"" + in.get<std::string>() + "\" (" + ctx.where + ")");
}

}  // namespace engine
