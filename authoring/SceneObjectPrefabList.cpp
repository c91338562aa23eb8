/*
 * Keeps a template list in order and looks entries up by name; a lookup works on an unsorted list
 * too.
 */
#include "authoring/SceneObjectPrefabList.h"

#include "authoring/CalvorineMethod.h"

void SceneObjectPrefabList::SortPrefabList() {
    // Empty entries must go before the loop below, which reads every entry's name.
    CalvorineMethod::ClearNullItem(prefabs);
    CalvorineMethod::SortByName(prefabs, false);
    // Sorting puts equal names side by side, so comparing neighbours finds them; three alike give
    // two messages.
    for (size_t i = 1; i < prefabs.size(); ++i)
        if (prefabs[i]->name == prefabs[i - 1]->name)
            engine::Log::Error(gameObject().name + "Error name Conflict with element index " + std::to_string(i - 1) +
                                   " and " + std::to_string(i),
                               this);
}

engine::Ref<engine::SceneObject> SceneObjectPrefabList::GetPrefab(const std::string& name) const {
    for (auto it = prefabs.rbegin(); it != prefabs.rend(); ++it)
        if (*it && (*it)->name == name) return *it;
    return {};
}

ENGINE_REGISTER(SceneObjectPrefabList) {
    t.Field("prefabs", &SceneObjectPrefabList::prefabs);
    t.Command("SortPrefabList", {}, [](SceneObjectPrefabList& l, engine::CommandContext&) { l.SortPrefabList(); });
}
