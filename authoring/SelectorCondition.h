#pragma once
// Filters of a GameObjectSelector's results. Each sits on the selector's object; its reset finds
// the selector (and, for the kinds below that gather one component type, sets its type name);
// its cull removes the results that fail it.
//
// Rules of every cull step: the results that stay keep their order; an except list removes, entry
// by entry, the results matching that entry; an expect list, only when not empty, keeps the
// results matching one of its entries; materials, textures and meshes compare by identity, and
// shaders, sprites and fonts by their asset name, so an empty entry matches an empty value.
// Results that are not of a condition's kind (a Transform among images) are left in place by its
// steps.
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/GameObjectSelector.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class SelectorCondition : public engine::Component {
    ENGINE_COMPONENT(SelectorCondition, engine::Component)

public:
    engine::Ref<GameObjectSelector> targetSelector;

    // Command: the selector searches again, then this condition culls.
    void CullResultWithResearch();
    // Removes the results that fail this condition; nothing without a selector.
    virtual void CullResult() {}

    // Drops missing entries, then every entry that occurs again later (the last one stays).
    template <class T>
    static void CullDuplicateItems(std::vector<engine::Ref<T>>& list);

protected:
    // targetSelector := the selector on this object; without one, a log line and false.
    bool FindSelector();
    void OnReset() override { FindSelector(); }
    // Sets the selector's targetTypeName after finding it.
    void ResetFor(const char* typeName);
    // The selector's results without missing entries; null without a selector.
    std::vector<engine::Ref<engine::Component>>* LiveResults();
};

class SelectorComponentCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorComponentCondition, SelectorCondition)

public:
    std::string targetComponentName = "Collider";
    bool expectComponent = false;  // true: keep objects with one; false: keep those without
    void CullResult() override;

protected:
    void OnReset() override { ResetFor("Transform"); }
};

// Keeps every result.
class SelectorEditorFlagCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorEditorFlagCondition, SelectorCondition)

public:
    void CullResult() override { LiveResults(); }  // drops the missing entries only
};

class SelectorImageCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorImageCondition, SelectorCondition)

public:
    std::vector<engine::Sprite> exceptSprites, expectSprites;
    void CullResult() override;

protected:
    void OnReset() override { ResetFor("Image"); }
};

class SelectorMeshFilterCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorMeshFilterCondition, SelectorCondition)

public:
    std::vector<engine::MeshPtr> exceptMeshs, expectMeshs;
    std::vector<std::string> selfExceptWords, selfExpectWords;  // in the mesh's name, case-sensitive
    bool requireSingleSubMesh = false, requireMultiSubMesh = false;
    void CullResult() override;

protected:
    void OnReset() override { ResetFor("MeshFilter"); }
};

// Words in the object's and its parent's names, in any case.
class SelectorNameCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorNameCondition, SelectorCondition)

public:
    std::vector<std::string> parentKeyWords, selfExceptWords, selfExpectWords;
    void CullResult() override;
};

class SelectorRendererCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorRendererCondition, SelectorCondition)

public:
    std::vector<engine::MaterialPtr> exceptMaterials, expectMaterials;
    std::vector<engine::TexturePtr> exceptTextures, expectTextures;
    std::vector<std::string> exceptShaders, expectShaders;
    bool requireSingleMatetrial = false, requireMultiMatetrial = false;
    std::string texturePropertyName = engine::Material::kMainTextureProperty;
    void CullResult() override;

protected:
    void OnReset() override { ResetFor("MeshRenderer"); }
};

class SelectorTagAndLayerCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorTagAndLayerCondition, SelectorCondition)

public:
    std::vector<std::string> exceptTags, expectTags;  // substrings of the tag, case-sensitive
    int32_t exceptLayers = 0, expectLayers = 0;       // layer masks; 0: no test
    void CullResult() override;
};

class SelectorTextCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorTextCondition, SelectorCondition)

public:
    std::vector<std::string> exceptFonts, expectFonts;
    std::vector<engine::FontStyle> exceptFontsStyle, expectFontsStyle;
    void CullResult() override;

protected:
    void OnReset() override { ResetFor("Text"); }
};

// No cull of its own: each command compares one value of every result with targetValue.
class SelectorTransformCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorTransformCondition, SelectorCondition)

public:
    enum class Value { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, ScaleX, ScaleY, ScaleZ };

    float targetValue = 0;
    int flag = 0;  // 0: keep equal values, 1: keep greater ones, -1: keep smaller ones

    // Local position and scale; rotation is the world rotation's Euler angle in 0..360.
    void CullTranform(Value value);
    static bool CompareFloat(float a, float b, int flag);  // false for any other flag
};

template <class T>
void SelectorCondition::CullDuplicateItems(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
    std::vector<engine::Ref<T>> kept;
    for (size_t i = 0; i < list.size(); ++i) {
        bool later = false;
        for (size_t j = i + 1; j < list.size() && !later; ++j) later = list[j] == list[i];
        if (!later) kept.push_back(list[i]);
    }
    list = std::move(kept);
}
