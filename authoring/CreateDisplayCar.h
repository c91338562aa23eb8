#pragma once
// Turns a vehicle object into a display model: removes listed components from it and from its
// descendants and deletes listed descendants, all at once (authoring commands).
#include <string>
#include <vector>

#include "engine/core/Core.h"

class CreateDisplayCar : public engine::Component {
    ENGINE_COMPONENT(CreateDisplayCar, engine::Component)

public:
    std::vector<std::string> components;          // type names removed from this object
    std::vector<std::string> childComponents;     // type names removed from it and every descendant
    std::vector<std::string> deletedObjectPaths;  // descendants to delete, by path below this object
    std::vector<engine::Ref<engine::SceneObject>> objlist;  // picked by hand; GetObjectPath records them

    // Appends the paths of objlist's objects relative to this object, each path once; an object
    // that is not below this one is skipped with a log line.
    void GetObjectPath();
    void CreateDisplayObj();
};
