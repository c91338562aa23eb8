#pragma once
// Scenes: the build list, loads at once or in the background with held activation, additive
// loads and the active scene. Loads asked for during a frame are applied at its end.
//
// Thread: the main thread only.
// Ownership: the engine owns the scenes, a scene its objects (the persistent set owns the roots
// kept with DontDestroyOnLoad), an object its components. Never delete an object: Destroy it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    std::string name;
    int buildIndex = -1;

    explicit Scene(std::string sceneName, bool running) : name(std::move(sceneName)), running_(running) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Running scenes get lifecycle calls; template stores and edit-mode scenes do not.
    bool running() const { return running_; }
    bool persistent() const { return persistent_; }
    std::vector<Ref<SceneObject>> GetRootGameObjects() const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // A new object in this scene (no lifecycle calls yet; the caller decides).
    SceneObject& NewObject(std::string objectName);

private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;
    friend class Scenes;
    std::unique_ptr<SceneObject> Take(SceneObject& o);
    void Put(std::unique_ptr<SceneObject> o);

    bool running_;
    bool persistent_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
};

class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
};

WaitAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op);

class Scenes {
public:
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(std::string_view name);  // -1 when not in the build
    static std::string NameOfBuildIndex(int index);  // "" when out of range
    // A scene loadable by name in this run from its own file, though not in the build list (a
    // developer's test scene). It has no build index.
    static void AddSceneOutsideBuild(const std::string& name, const std::string& file);

    // Applied at the end of the frame. An unknown name or index logs an error and changes nothing.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Progress climbs to 0.9 and waits there while activation is held; once allowed the scene
    // activates in a later frame and progress reaches 1. A held load whose handles are all gone is
    // dropped with a warning. Empty for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    static std::string ActiveSceneName();
    static Scene* ActiveScene();
    static int ActiveSceneBuildIndex();
    static std::vector<Scene*> LoadedScenes();  // running scenes in load order, persistent set last

    // Keeps the root of the object across scene changes.
    static void DontDestroyOnLoad(SceneObject& object);

    // Edit mode: a scene file read without lifecycle calls, and saved back.
    static std::unique_ptr<Scene> OpenForEdit(const std::string& path);
    static bool SaveEdited(const Scene& scene, const std::string& path);
};

}  // namespace engine
