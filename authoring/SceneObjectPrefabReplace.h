#pragma once
// Puts template instances in place of scene objects, taking over their place, pose and name.
#include <string>

#include "authoring/SceneObjectPrefabList.h"
#include "engine/core/Core.h"

class SceneObjectPrefabReplace : public engine::Component {
    ENGINE_COMPONENT(SceneObjectPrefabReplace, engine::Component)

public:
    engine::Ref<engine::SceneObject> targetPrefab;
    engine::Ref<SceneObjectPrefabList> prefabList;
    bool usePrefabName = false;     // false: the placed object takes the replaced one's name
    bool ignoreLocalScale = false;  // true: the placed object keeps its own local scale

    // Name (unless usePrefabName), parent, sibling index, local position and rotation, and the
    // local scale unless ignoreLocalScale, from source to target.
    static void CopyTransformInfo(engine::Transform& source, engine::Transform& target, bool usePrefabName,
                                  bool ignoreLocalScale);

    // Command "ReplaceChildren": every child of this object is replaced by a copy of the template
    // named (from prefabList), or of targetPrefab when the name is empty. Built without lifecycle
    // calls; the replaced children are destroyed at once. False, with a log line, when there is
    // no such template.
    bool ReplaceChildren(const std::string& templateName);
};
