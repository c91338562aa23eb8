#pragma once
// Shared helpers of the authoring tools: list clean-up and sorting by name, component lookup by
// type name through a subtree, the layer-mask test and the path of an object.
//
// Names compare by one fixed rule everywhere (CompareNames): ASCII letters without regard to
// case first, then byte by byte, so "bus" < "Car" < "car" on every machine whatever its locale.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"

class CalvorineMethod {
public:
    // Removes the empty and destroyed entries, keeping the order of the rest.
    template <class T>
    static void ClearNullItem(std::vector<engine::Ref<T>>& list) {
        std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
    }

    // By name, ascending (or descending with `decrease`); equal names keep their order.
    template <class T>
    static void SortByName(std::vector<engine::Ref<T>>& list, bool decrease) {
        std::stable_sort(list.begin(), list.end(), [decrease](const engine::Ref<T>& a, const engine::Ref<T>& b) {
            const int c = CompareNames(NameOf(a.get()), NameOf(b.get()));
            return decrease ? c > 0 : c < 0;
        });
    }

    // Case-insensitive (ASCII), then ordinal; <0, 0 or >0.
    static int CompareNames(std::string_view a, std::string_view b);
    // A component goes by its object's name; a missing entry by "".
    static std::string NameOf(const engine::Object* o);

    // The first component of that type (or a type derived from it) on each object of the
    // subtree, the object before its children, children in order; inactive objects and what is
    // below them only with `includeInactive`. An empty name logs "is NUll" and finds nothing.
    static std::vector<engine::Ref<engine::Component>> GetComponentsInChildren(const engine::SceneObject* root,
                                                                               const std::string& typeName,
                                                                               bool includeInactive);
    static engine::Ref<engine::Component> GetComponentInChildren(const engine::SceneObject* root,
                                                                 const std::string& targetTypeName,
                                                                 bool includeInactive);

    // Whether the object's layer is one of the mask's bits (layer 31, the sign bit, included).
    static bool IsInLayerMask(const engine::SceneObject& object, int32_t layerMask);

    // Names from the top of the hierarchy down to `current`, joined with "/"; without
    // `containRoot` the top object's name is left out (a top object is its own name either way).
    static std::string GetPath(const engine::Transform* current, bool containRoot);
};
