#include "engine/render/Material.h"

namespace engine {

ENGINE_REGISTER_RECORD(MaterialFloat) {
    t.Field("name", &MaterialFloat::name);
    t.Field("value", &MaterialFloat::value);
}

ENGINE_REGISTER_RECORD(Material) {
    t.Field("name", &Material::name);
    t.Field("color", &Material::color);
    t.Field("mainTexture", &Material::mainTexture);
    t.Field("mainTextureOffset", &Material::mainTextureOffset);
    t.Field("mainTextureScale", &Material::mainTextureScale);
    t.Field("unlit", &Material::unlit);
    t.Field("floats", &Material::floats);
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

void Material::SetFloat(std::string_view property, float value) {
    for (MaterialFloat& f : floats)
        if (f.name == property) {
            f.value = value;
            return;
        }
    floats.push_back({std::string(property), value});
}

}  // namespace engine
