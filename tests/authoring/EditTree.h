#pragma once
// Objects in a scene opened for editing (no lifecycle calls), for the authoring tests, and two
// small component types to look up by name.
#include <string>

#include "engine/core/Core.h"

namespace authoring_test {

class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe, engine::Component)
public:
    int id = 0;
};
class SubProbe : public Probe {
    ENGINE_COMPONENT(SubProbe, Probe)
};

class EditTree {
public:
    engine::Scene scene{"Edit", false};

    engine::SceneObject& Add(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene.NewObject(name);
        if (parent) o.transform().SetParent(&parent->transform(), false);
        return o;
    }
    template <class T>
    T& AddTo(engine::SceneObject& o) {
        return *o.AddComponent<T>();
    }
};

}  // namespace authoring_test
