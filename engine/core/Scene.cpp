/*
 * Keeps each scene's objects in a flat owning list and queues scene loads until ProcessLoads
 * applies them. LoadScene and LoadSceneAsync only check the name and push a PendingLoad.
 * ProcessLoads later applies plain loads in one step and moves background ones through stages, and
 * ApplyLoad then swaps or adds the scene. The queue, scene list, active scene and persistent set
 * are shared through the engine's Impl; scenes opened for editing stay out of it and belong to the
 * caller.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

Scene::~Scene() {
    // Children before parents, components inside each object's destructor.
    roots_.clear();
    while (!objects_.empty()) objects_.pop_back();
}

std::vector<Ref<SceneObject>> Scene::GetRootGameObjects() const {
    std::vector<Ref<SceneObject>> out;
    for (SceneObject* o : roots_)
        if (!o->IsDestroying()) out.emplace_back(o);
    return out;
}

// Put leaves roots_ alone, so the new object is listed as a root here. The reference survives
// growth of objects_, which holds pointers to heap objects.
SceneObject& Scene::NewObject(std::string objectName) {
    auto o = std::make_unique<SceneObject>();
    o->name = std::move(objectName);
    SceneObject& ref = *o;
    Put(std::move(o));
    roots_.push_back(&ref);
    return ref;
}

// Hands ownership to the caller and clears scene_. Children are not taken along, and null means
// this scene does not own the object.
std::unique_ptr<SceneObject> Scene::Take(SceneObject& o) {
    std::erase(roots_, &o);
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &o; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

void Scene::Put(std::unique_ptr<SceneObject> o) {
    if (!o) return;
    o->scene_ = this;
    objects_.push_back(std::move(o));
}

// The lambda holds its own copy of the handle, so a waiting coroutine counts as an owner when
// ProcessLoads looks for abandoned held loads. A null handle, as from an unknown scene, ends the
// wait.
WaitAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return WaitUntil([op] { return !op || op->isDone(); });
}

void Scenes::SetBuildList(std::vector<std::string> names) { I().buildList = std::move(names); }
const std::vector<std::string>& Scenes::BuildList() { return I().buildList; }
int Scenes::sceneCountInBuildSettings() { return static_cast<int>(I().buildList.size()); }

int Scenes::BuildIndexOf(std::string_view name) {
    auto& list = I().buildList;
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Scenes::AddSceneOutsideBuild(const std::string& name, const std::string& file) {
    I().outsideBuild[name] = file;
}

std::string Scenes::NameOfBuildIndex(int index) {
    auto& list = I().buildList;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : std::string();
}

namespace {
bool CheckInBuild(const std::string& name) {
    if (Scenes::BuildIndexOf(name) >= 0 || I().outsideBuild.count(name)) return true;
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not "
               "been loaded.");
    return false;
}
}  // namespace

void Scenes::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!CheckInBuild(name)) return;
    // A null op marks a load that ProcessLoads applies in one step; the null Json makes ApplyLoad
    // read the file.
    I().loads.push_back({name, mode, nullptr, 0, Json()});
}

void Scenes::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: out of range");
        return;
    }
    LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!CheckInBuild(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    I().loads.push_back({name, mode, op, 0, Json()});
    return op;
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: out of range");
        return nullptr;
    }
    return LoadSceneAsync(name, mode);
}

std::string Scenes::ActiveSceneName() {
    Scene* s = I().active;
    return s ? s->name : std::string();
}
Scene* Scenes::ActiveScene() { return I().active; }
int Scenes::ActiveSceneBuildIndex() {
    Scene* s = I().active;
    return s ? s->buildIndex : -1;
}

std::vector<Scene*> Scenes::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : I().scenes) out.push_back(s.get());
    out.push_back(I().persistent.get());
    return out;
}

void Scenes::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.transform().root().gameObject();
    Scene* from = root.scene();
    Scene* to = I().persistent.get();
    if (!from || from == to || !from->running()) return;
    std::vector<SceneObject*> tree;
    root.VisitTree(true, [&](const SceneObject& o) {
        tree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    std::erase(from->roots_, &root);
    // Inactive objects move too: each scene owns its objects singly, so a child left behind would
    // die with the old scene. The walk gives parents first, which keeps the order ~Scene needs to
    // free children before parents.
    for (SceneObject* o : tree) to->Put(from->Take(*o));
    to->roots_.push_back(&root);
}

bool Engine::Impl::ReadSceneFile(const std::string& name, Json& out) {
    auto outside = outsideBuild.find(name);
    std::string path = outside != outsideBuild.end() ? outside->second
                                                     : (fs::path(assetsRoot) / "scenes" / (name + ".json")).string();
    if (!fs::exists(path)) {
        Log::Error("Scene file for '" + name + "' is missing: " + path);
        return false;
    }
    return assets::ReadFile(path, out);
}

bool Engine::Impl::ApplyLoad(PendingLoad& load) {
    // Reading comes before the teardown, so a Single load whose file is missing leaves the running
    // scenes as they were. Background loads arrive with content filled in stage 0.
    if (load.content.is_null() && !ReadSceneFile(load.name, load.content)) return false;
    if (load.mode == LoadSceneMode::Single) {
        // The old scenes leave the list first but live in this local until the block ends, after
        // ProcessDestroys. Meanwhile there is no active scene, so SceneObject::Create would put an
        // object into the persistent set.
        auto old = std::move(scenes);
        scenes.clear();
        active = nullptr;
        for (auto& s : old) {
            // A copy, so that the loop stays valid if destroying a root edits roots_.
            auto roots = s->roots_;
            for (SceneObject* r : roots) DestroyObjectNow(*r);
        }
        ProcessDestroys();
    }
    auto scene = std::make_unique<Scene>(load.name, true);
    scene->buildIndex = Scenes::BuildIndexOf(load.name);
    Scene& ref = *scene;
    scenes.push_back(std::move(scene));
    // Set before ReadTrees, so code run during the read already finds the new scene. An Additive
    // load becomes active only when no scene is.
    if (load.mode == LoadSceneMode::Single || !active) active = &ref;
    assets::ReadTrees(load.content, ref, nullptr, "scene " + load.name, true);
    for (auto& s : engine.systems_) s->SceneLoaded(ref);
    return true;
}

void Engine::Impl::ProcessLoads() {
    // Loads asked for by the loads' own lifecycle calls wait for the next frame.
    size_t n = loads.size();
    // Holds back later background loads for the rest of this pass; plain loads still go through.
    // With A held at stage 2 and B queued behind it, B climbs to 0.9 and waits there even if its
    // own activation is allowed.
    bool asyncBlocked = false;
    for (size_t k = 0; k < n && !loads.empty(); ++k) {
        PendingLoad load = std::move(loads.front());
        loads.pop_front();
        if (!load.op) {
            ApplyLoad(load);
            continue;
        }
        AsyncOperation& op = *load.op;
        bool keep = true;
        if (load.stage == 0) {
            // A failed read still ends as done, otherwise a coroutine awaiting the handle would
            // never resume.
            if (!ReadSceneFile(load.name, load.content)) {
                op.progress_ = 1;
                op.done_ = true;
                keep = false;
            } else {
                op.progress_ = 0.45f;
                load.stage = 1;
            }
        } else if (load.stage == 1) {
            op.progress_ = 0.9f;
            load.stage = 2;
        } else if (!asyncBlocked && op.allowSceneActivation) {
            // done_ is set only after ApplyLoad, so whoever sees isDone() can already find the
            // scene.
            ApplyLoad(load);
            op.progress_ = 1;
            op.done_ = true;
            keep = false;
        } else if (!op.allowSceneActivation && load.op.use_count() == 1) {
            // Held, and every handle to it is gone (its owner was destroyed): nothing can allow it
            // any more, and left queued it would hold back every later background load.
            Log::Warning("Scenes: the held background load of \"" + load.name +
                         "\" has no owner left to allow it; dropped");
            keep = false;
        }
        // A background load that waits for activation holds back the ones queued after it.
        if (keep && load.stage == 2) asyncBlocked = true;
        if (keep) loads.push_back(std::move(load));
    }
}

// The scene is created as not running and never enters the engine's scene list. Its name is the
// file's stem: "levels/Test.json" gives "Test". Null means the file could not be read.
std::unique_ptr<Scene> Scenes::OpenForEdit(const std::string& path) {
    Json content;
    if (!assets::ReadFile(path, content)) return nullptr;
    auto scene = std::make_unique<Scene>(fs::path(path).stem().string(), false);
    assets::ReadTrees(content, *scene, nullptr, path, false);
    return scene;
}

bool Scenes::SaveEdited(const Scene& scene, const std::string& path) {
    std::vector<const SceneObject*> roots(scene.roots_.begin(), scene.roots_.end());
    return assets::WriteFile(path, assets::WriteTrees(roots));
}

}  // namespace engine
