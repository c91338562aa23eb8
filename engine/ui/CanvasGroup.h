#pragma once
// Group settings for a UI subtree: alpha multiplies every graphic below; interactable and
// blocksRaycasts switch off controls and pointer hits below (unless a lower group ignores its
// parents).
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup, Component)

public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined settings seen by an object: alpha product and both flags, over the enabled
    // groups on it and its ancestors.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object);
};

}  // namespace engine
