#pragma once
// A frame-rate read-out on a text mesh, refreshed every f_UpdateInterval seconds of real time.
// It hides itself (scale 0) on its first frame unless something scales it up again.
#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"

class ShowFPS : public engine::Component {
    ENGINE_COMPONENT(ShowFPS, engine::Component)

public:
    float f_UpdateInterval = 0.5f;  // s
    float f_LastInterval = 0;       // real time of the last note
    int i_Frames = 0;
    float f_Fps = 0;
    engine::Ref<engine::TextMesh> fpsText;

protected:
    void Start() override;
    void Update() override;
};
