/*
 * Reaches the selected components through the condition's selector and rewrites the material slots
 * of those that are mesh renderers. The results are used as they stand: Replace runs no search or
 * cull, so those must come first.
 */
#include "authoring/MaterialReplace.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"

void MaterialReplace::OnReset() { selector = GetComponent<SelectorRendererCondition>(); }

void MaterialReplace::ReplaceMaterial(std::vector<engine::MaterialPtr>& materials, const engine::MaterialPtr& oldMaterial,
                                      const engine::MaterialPtr& newMaterial) {
    for (auto& slot : materials)
        if (slot == oldMaterial) slot = newMaterial;
}

void MaterialReplace::Replace() {
    if (!selector || !selector->targetSelector) {
        engine::Log::Error("MaterialReplace on " + gameObject().name + " has no selector to take results from", this);
        return;
    }
    // With three old and two new materials only the first two pairs run and one is reported;
    // surplus new ones are passed over silently.
    const size_t pairs = std::min(oldMaterials.size(), newMaterials.size());
    if (pairs < oldMaterials.size())
        engine::Log::Warning("MaterialReplace: " + std::to_string(oldMaterials.size() - pairs) +
                                 " old material(s) without a new one are left as they are",
                             this);
    for (auto& result : selector->targetSelector->results) {
        // Null for an emptied result as well as for one of another kind, so both are skipped.
        auto* renderer = dynamic_cast<engine::MeshRenderer*>(result.get());
        if (!renderer) continue;
        auto slots = renderer->sharedMaterials();
        for (size_t j = 0; j < pairs; ++j) ReplaceMaterial(slots, oldMaterials[j], newMaterials[j]);
        renderer->SetSharedMaterials(slots);
    }
}

ENGINE_REGISTER(MaterialReplace) {
    t.Field("oldMaterials", &MaterialReplace::oldMaterials);
    t.Field("newMaterials", &MaterialReplace::newMaterials);
    t.Field("selector", &MaterialReplace::selector);
    t.Command("Replace", {}, [](MaterialReplace& m, engine::CommandContext&) { m.Replace(); });
}
