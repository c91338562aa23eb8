#pragma once
// Selects scene objects in bulk for authoring: gathers every component of one type under a list
// of roots into `results`, which the conditions (SelectorCondition.h) then filter and
// MaterialReplace changes. Run by hand through scene_tool; nothing of it runs while playing.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Core.h"

class GameObjectSelector : public engine::Component {
    ENGINE_COMPONENT(GameObjectSelector, engine::Component)

public:
    // Asset kinds as the asset search names them ("t:" + name).
    enum class AssetType {
        All = 0,
        Scene = 1,
        Model = 2,
        Template = 3,
        Script = 4,
        AudioMixer = 5,
        AudioClip = 6,
        Mesh = 7,
        Material = 8,
        Shader = 9,
        Texture = 10,
        Sprite = 11,
        Font = 12,
        UISkin = 13,
        AnimationClip = 14,
        AnimatorController = 15,
        PhysicsMaterial = 16,
    };

    std::string targetTypeName = "Transform";
    std::vector<engine::Ref<engine::Component>> results;  // in search order
    bool includeInactive = true;
    std::vector<engine::Ref<engine::Transform>> roots;

    // Command: results := the components of targetTypeName under each root in order (a
    // component under two roots is listed twice); a missing root is logged and passed over.
    void SearchType();

    // "t:object" for All, else "t:" + the kind's name.
    static std::string GetFilterStr(AssetType type);
    // From a type's full name ("engine.Material"): the part after the first "." names a kind
    // ("t:Material "); the behaviour type "Component" is a script, "SceneObject" a template; any
    // other type is "t:" + its name. Each ends in one blank.
    static std::string GetFilterStr(std::string_view typeFullName);
    template <class T>
    static std::string GetFilterStr() {
        return GetFilterStr(FullTypeName(typeid(T)));
    }
    static bool IsSubAssetType(AssetType type);  // mesh, sprite, animation clip
    template <class T>
    static bool IsSubAssetType() {
        return IsSubAssetTypeName(FullTypeName(typeid(T)));
    }
    static bool IsSubAssetTypeName(std::string_view typeFullName);
    // "engine::Material" as "engine.Material".
    static std::string FullTypeName(const std::type_info& type);

    static engine::Vector3 CheckMinPosiiton(const engine::Vector3& current, const engine::Vector3& limit);
    static engine::Vector3 CheckMaxPosiiton(const engine::Vector3& current, const engine::Vector3& limit);
    // Walking up from currentRoot, the first that is targetChild or one of its ancestors; none
    // when the walk runs out; currentRoot itself when there is no target.
    static engine::Transform* GetRootParent(engine::Transform* currentRoot, const engine::Transform* targetChild);
    // Whether the target or one of its ancestors is in the list.
    static bool IsParentContain(const std::vector<engine::Ref<engine::Transform>>& list, const engine::Transform* target);
    // "Lamp:3" with five children becomes "Lamp:5"; "Lamp" becomes "Lamp:5".
    static void RenameWithChildCount(engine::SceneObject& object);
    // The position of the last ':' when what follows is a 32-bit integer ("+7", " -3 "); else -1.
    static int indexOfCountId(std::string_view text);
    // None without children; the last child for an odd index, the first for an even one.
    static engine::Transform* FirstOrLastChildren(const engine::Transform& root, int index);
    static void SetParent(engine::SceneObject& object, engine::Transform* newParent);  // keeps the world pose

protected:
    void OnReset() override;  // appends this object's transform to roots (again on every reset)
};

ENGINE_ENUM(GameObjectSelector::AssetType, {"All", GameObjectSelector::AssetType::All},
            {"Scene", GameObjectSelector::AssetType::Scene}, {"Model", GameObjectSelector::AssetType::Model},
            {"Template", GameObjectSelector::AssetType::Template}, {"Script", GameObjectSelector::AssetType::Script},
            {"AudioMixer", GameObjectSelector::AssetType::AudioMixer},
            {"AudioClip", GameObjectSelector::AssetType::AudioClip}, {"Mesh", GameObjectSelector::AssetType::Mesh},
            {"Material", GameObjectSelector::AssetType::Material}, {"Shader", GameObjectSelector::AssetType::Shader},
            {"Texture", GameObjectSelector::AssetType::Texture}, {"Sprite", GameObjectSelector::AssetType::Sprite},
            {"Font", GameObjectSelector::AssetType::Font}, {"UISkin", GameObjectSelector::AssetType::UISkin},
            {"AnimationClip", GameObjectSelector::AssetType::AnimationClip},
            {"AnimatorController", GameObjectSelector::AssetType::AnimatorController},
            {"PhysicsMaterial", GameObjectSelector::AssetType::PhysicsMaterial})
