/*
 * Lookups, renames and mask building share one table of 32 names, where the index is the layer
 * number.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
// Built on first use, so static initialisers elsewhere can call in too.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

// Unnamed slots are skipped, so an empty name gives -1; of duplicates the lowest index wins.
int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

// Unknown names add no bit: "Water" and "UI" give 16 | 32 = 48.
int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

void Layers::ResetToDefaults() {
    auto& n = Names();
    // Clears names set at other indices, which the assignments below would leave.
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

}  // namespace engine
