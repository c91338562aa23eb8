#pragma once
// The level's guide arrow: points at the current target (the next dirt patch, or the final
// parking or work slot) and hides itself near it. On its first frame it picks the targets and, on
// a level without dirt patches, reveals and activates the slot at once. One per level, published
// in Arrow::instanse when created.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

class Arrow : public engine::Component {
    ENGINE_COMPONENT(Arrow, engine::Component)

public:
    static engine::Ref<Arrow> instanse;

    engine::Ref<engine::Transform> target;                      // none: the arrow is hidden
    engine::Ref<engine::Transform> mTransform;                  // own transform; the screen poses it per view
    std::vector<engine::Ref<engine::Transform>> targets;        // [0]: the final target; its parent is a slot
    std::vector<engine::Ref<engine::SceneObject>> targetsTest;  // dirt patches found on the first frame
    engine::Ref<engine::Transform> test;                        // its roll is cleared every frame
    engine::Ref<engine::MeshRenderer> mr;                       // the visible mesh
    bool isShow = true;

    static constexpr float kHideDistance = 12.0f;  // hidden at or within this distance

    // Diagnostic: logs a node and its children down to depth.
    static void LogChildNode(const std::string& headerInfo, const engine::Transform* node, int depth);

protected:
    void Awake() override;   // publishes itself
    void Start() override;   // picks the targets
    void Update() override;  // turns to the target, shows itself only far from it

private:
    void RevealFinalTarget();
    void LogMissingFinalTarget();  // once per arrow
    bool missingTargetLogged_ = false;
};
