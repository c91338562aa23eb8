/*
 * Strips an object down by lists stored on its component. GetObjectPath turns hand-picked objects
 * into relative paths. CreateDisplayObj then removes component types from the object itself, then
 * types from the whole subtree, and last deletes the objects at the recorded paths.
 */
#include "authoring/CreateDisplayCar.h"

#include <algorithm>

#include "authoring/CalvorineMethod.h"

void CreateDisplayCar::GetObjectPath() {
    CalvorineMethod::ClearNullItem(objlist);
    if (objlist.empty()) return;
    const std::string base = CalvorineMethod::GetPath(&transform(), true);
    for (auto& o : objlist) {
        // Guarantees that the full path is longer than the base; for the object itself the substr
        // below would start past the end and throw.
        if (o.get() == &gameObject() || !o->transform().IsChildOf(transform())) {
            engine::Log::Error(o->name + " is not below " + gameObject().name + ": no path recorded", this);
            continue;
        }
        const std::string full = CalvorineMethod::GetPath(&o->transform(), true);
        // Both paths start at the top object: base "Car" and full "Car/Body/Door" leave
        // "Body/Door", the extra one skipping the slash.
        const std::string relative = full.substr(base.size() + 1);
        if (std::find(deletedObjectPaths.begin(), deletedObjectPaths.end(), relative) == deletedObjectPaths.end())
            deletedObjectPaths.push_back(relative);
    }
}

void CreateDisplayCar::CreateDisplayObj() {
    for (const std::string& name : components) {
        if (name.empty()) continue;
        if (gameObject().RemoveComponentsImmediate(name) < 0)
            engine::Log::Error("get Compoennt Error " + name, this);
    }
    for (const std::string& name : childComponents) {
        if (name.empty()) continue;
        if (!engine::Registry::Find(name)) {
            engine::Log::Error("get Compoennt Error " + name, this);
            continue;
        }
        // The objects are gathered before anything is removed, so the walk does not run over a
        // changing tree. An entry that has become empty by its turn is skipped.
        std::vector<engine::Ref<engine::SceneObject>> tree;
        gameObject().VisitTree(true, [&](const engine::SceneObject& o) {
            tree.emplace_back(const_cast<engine::SceneObject*>(&o));
            return true;
        });
        for (auto& o : tree)
            if (o) o->RemoveComponentsImmediate(name);
    }
    for (const std::string& path : deletedObjectPaths) {
        if (path.empty()) continue;
        // Looked up at its turn, so a path below an object already deleted finds nothing and is
        // passed over.
        if (engine::Transform* t = transform().Find(path))
            engine::DestroyImmediate(engine::Ref<engine::Object>(&t->gameObject()));
    }
}

ENGINE_REGISTER(CreateDisplayCar) {
    t.Field("components", &CreateDisplayCar::components);
    t.Field("childComponents", &CreateDisplayCar::childComponents);
    t.Field("deletedObjectPaths", &CreateDisplayCar::deletedObjectPaths);
    t.Field("objlist", &CreateDisplayCar::objlist);
    t.Command("GetObjectPath", {}, [](CreateDisplayCar& c, engine::CommandContext&) { c.GetObjectPath(); });
    t.Command("CreateDisplayObj", {}, [](CreateDisplayCar& c, engine::CommandContext&) { c.CreateDisplayObj(); });
}
