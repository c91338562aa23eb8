#pragma once
// The 32 named layers of the project (names come from assets/build.json).
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static int NameToLayer(std::string_view name);  // -1 when no layer has the name
    static std::string LayerToName(int layer);      // "" when unnamed or out of range
    static void SetName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
    static void ResetToDefaults();
};

}  // namespace engine
