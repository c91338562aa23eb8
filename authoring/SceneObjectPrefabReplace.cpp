/*
 * Replaces the children of this object with fresh copies of one template. ReplaceChildren picks
 * the template, writes it out as a tree once, then for each old child builds a copy, hands it the
 * child's place through CopyTransformInfo and destroys the child.
 */
#include "authoring/SceneObjectPrefabReplace.h"

#include <stdexcept>

void SceneObjectPrefabReplace::CopyTransformInfo(engine::Transform& source, engine::Transform& target,
                                                 bool usePrefabName, bool ignoreLocalScale) {
    if (!usePrefabName) target.gameObject().name = source.gameObject().name;
    // Taken before the target's transform changes, so ignoreLocalScale can give it back its own
    // scale.
    const engine::Vector3 scale = target.localScale();
    // The parent comes first because the sibling index and the local pose are relative to it.
    target.SetParent(source.parent(), false);
    target.SetSiblingIndex(source.GetSiblingIndex());
    target.SetLocalPosition(source.localPosition());
    target.SetLocalRotation(source.localRotation());
    target.SetLocalScale(ignoreLocalScale ? scale : source.localScale());
}

bool SceneObjectPrefabReplace::ReplaceChildren(const std::string& templateName) {
    engine::Ref<engine::SceneObject> prefab = targetPrefab;
    // A name given without a prefabList finds nothing; there is no fall back to targetPrefab.
    if (!templateName.empty()) prefab = prefabList ? prefabList->GetPrefab(templateName) : engine::Ref<engine::SceneObject>();
    if (!prefab) {
        engine::Log::Error("No template \"" + templateName + "\" to place", this);
        return false;
    }
    engine::Scene* scene = gameObject().scene();
    if (!scene) return false;
    const engine::Json tree = engine::assets::WriteTree(*prefab);
    // Copied out beforehand, since the loop adds and destroys children of this same transform.
    std::vector<engine::Ref<engine::SceneObject>> old;
    for (engine::Transform* child : transform().children()) old.emplace_back(&child->gameObject());
    for (auto& child : old) {
        auto made = engine::assets::ReadTrees(tree, *scene, &transform(), prefab->name, false);
        // The old child stays when no copy could be built.
        if (made.empty()) continue;
        CopyTransformInfo(child->transform(), made.front()->transform(), usePrefabName, ignoreLocalScale);
        engine::DestroyImmediate(engine::Ref<engine::Object>(child.get()));
    }
    return true;
}

ENGINE_REGISTER(SceneObjectPrefabReplace) {
    t.Field("targetPrefab", &SceneObjectPrefabReplace::targetPrefab);
    t.Field("prefabList", &SceneObjectPrefabReplace::prefabList);
    t.Field("usePrefabName", &SceneObjectPrefabReplace::usePrefabName);
    t.Field("ignoreLocalScale", &SceneObjectPrefabReplace::ignoreLocalScale);
    t.Command("ReplaceChildren", {"templateName"}, [](SceneObjectPrefabReplace& r, engine::CommandContext& ctx) {
        if (!r.ReplaceChildren(ctx.Text(0))) throw std::invalid_argument("no template \"" + ctx.Text(0) + "\"");
    });
}
