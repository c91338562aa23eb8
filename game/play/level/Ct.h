#pragma once
// A target marker of a sweeper work position: while the scripted run holds the controls and the
// marker's work target is the current one, it fades out (5 s) once the vehicle is level with it
// along z (within 0.5). It stays in place, invisible.
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

class Ct : public engine::Component {
    ENGINE_COMPONENT(Ct, engine::Component)

public:
    bool isActiveFade = false;
    int belongTargetIndex = 1;  // 1-based work target
    engine::Ref<engine::MeshRenderer> mr;
    engine::Color _color;
    engine::Ref<engine::Transform> mTransform;

    static constexpr float kReach = 0.5f;
    static constexpr float kFadeSeconds = 5;

protected:
    void Start() override;
    void Update() override;
};
