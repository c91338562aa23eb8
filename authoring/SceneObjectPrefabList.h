#pragma once
// A named list of scene-object templates that authoring tools pick from by name.
#include <string>
#include <vector>

#include "engine/core/Core.h"

class SceneObjectPrefabList : public engine::Component {
    ENGINE_COMPONENT(SceneObjectPrefabList, engine::Component)

public:
    std::vector<engine::Ref<engine::SceneObject>> prefabs;

    // Command: drops missing entries, sorts by name and logs each pair of equal names.
    void SortPrefabList();
    // The last template of that exact name, or none.
    engine::Ref<engine::SceneObject> GetPrefab(const std::string& name) const;
};
