#pragma once
// Resource templates by name, Instantiate and Destroy, and the JSON form of object trees.
//
// Asset files (assets/scenes/<name>.json, assets/templates/<name>.json):
//   { "objects": [ {                         // a template holds one root object
//       "$id": 1, "name": "Car", "tag": "Car", "layer": "PlayerCar", "active": true,
//       "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "$type": "Car", "$id": 2, "$enabled": true, "maxMotorTorque": 10,
//                         "wfl": {"$ref": 5}, "onClick": [{"target": {"$ref": 2}, "method": "Go"}] } ],
//       "children": [ ... ] } ] }
// A {"$ref": id} names an object or component of the same file (an object id read into a
// component field means that object's matching component); {"$template": "Name"} names a template.
#include <string>

#include "engine/core/Scene.h"

namespace engine {

class Templates {
public:
    // The template's root object, loaded once and kept; it never runs. Empty when there is no
    // such template (no log line: callers decide); a malformed file logs an error.
    static Ref<SceneObject> Load(const std::string& name);
    static bool Exists(const std::string& name);
    // The template name of a template object (or of any object inside one), else "".
    static std::string NameOf(const SceneObject& object);
};

// Copies a template or a live object (children, components, field values); references inside
// the copy point at the copies, references outside stay. The copy is named "<name>(Clone)" and
// runs its created and enabled calls before this returns. Empty (and an error line) for an
// empty original.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Transform* parent, bool worldPositionStays = false);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
template <class T>
Ref<T> Instantiate(const Ref<T>& original) {
    if (!original) return Instantiate(Ref<SceneObject>());
    auto copy = Instantiate(Ref<SceneObject>(&original->gameObject()));
    return copy ? copy->template GetComponent<T>() : Ref<T>();
}

// Deferred to the end of the frame (or after a delay on scaled time).
void Destroy(const Ref<Object>& object, float delay = 0);
inline void Destroy(Object* object, float delay = 0) { Destroy(Ref<Object>(object), delay); }
// Only for edit mode and tools: destroys at once.
void DestroyImmediate(const Ref<Object>& object);

namespace assets {
// The tree under root as asset JSON. External references are written as templates when they
// are, else as null.
Json WriteTree(const SceneObject& root);
Json WriteTrees(const std::vector<const SceneObject*>& roots);
// Builds the objects of an asset JSON ({"objects": [...]}) into a scene, under parent when given.
// Returns the roots created. Lifecycle calls run only when the scene is running and asked.
std::vector<SceneObject*> ReadTrees(const Json& file, Scene& scene, Transform* parent, const std::string& where,
                                    bool runLifecycle);
bool ReadFile(const std::string& path, Json& out);
bool WriteFile(const std::string& path, const Json& content);
}  // namespace assets

}  // namespace engine
