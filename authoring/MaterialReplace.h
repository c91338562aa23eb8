#pragma once
// Swaps materials on the renderers a SelectorRendererCondition's selector has selected.
#include <vector>

#include "authoring/SelectorCondition.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"

class MaterialReplace : public engine::Component {
    ENGINE_COMPONENT(MaterialReplace, engine::Component)

public:
    std::vector<engine::MaterialPtr> oldMaterials;
    std::vector<engine::MaterialPtr> newMaterials;  // paired with oldMaterials by index
    engine::Ref<SelectorRendererCondition> selector;

    // Command: on every selected renderer, each slot holding oldMaterials[j] gets newMaterials[j],
    // pair after pair, so replacements chain (m1 -> m2, m2 -> m3 makes m1 into m3). An old
    // material without a partner is left alone.
    void Replace();
    static void ReplaceMaterial(std::vector<engine::MaterialPtr>& materials, const engine::MaterialPtr& oldMaterial,
                                const engine::MaterialPtr& newMaterial);

protected:
    void OnReset() override;  // selector := the renderer condition on this object
};
