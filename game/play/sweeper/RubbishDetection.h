#pragma once
// One dirt patch: the trigger child of a patch object (which carries the renderer and the tag
// "dust"). When the sweeper's "detection" collider enters, the patch flattens and fades away,
// and the guide arrow moves on to the next patch, or to the final slot, or the level is won.
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

class RubbishDetection : public engine::Component {
    ENGINE_COMPONENT(RubbishDetection, engine::Component)

public:
    static constexpr float kFlattenSeconds = 0.3f;
    static constexpr float kFadeSeconds = 1.0f;

protected:
    void Start() override;  // the patch turns white; its colour and the own scale are kept
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void MoveArrowOn();

    engine::Color _color;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<engine::BoxCollider> bb;
    engine::Vector3 oldScale;
    engine::Ref<engine::MeshRenderer> mr02;
};
