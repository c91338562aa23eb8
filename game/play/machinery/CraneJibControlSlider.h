#pragma once
// The jib's on-screen slider. On its first frame it finds the jib by the tag "cranejib" and puts
// the slider where the jib's angle lies between the limits; every frame the commanded angle
// temp03 moves towards kTop - craneJibD_value x (slider value) at kRate degrees per second and
// the jib takes it as its local x. The target counts from kTop, not from the jib's maximum: the
// two agree when the scene sets maxRotation_x to kTop.
#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"
#include "game/play/machinery/CraneJib.h"

class CraneJibControlSlider : public engine::Component {
    ENGINE_COMPONENT(CraneJibControlSlider, engine::Component)

public:
    engine::Ref<CraneJib> craneJib;                       // the CraneJib of the object tagged "cranejib"
    float craneJibD_value = 0;                            // degrees, |maxRotation_x - minRotation_x|
    engine::Ref<engine::SpriteSlider> craneJibControlTs;  // the slider on this object
    float temp03 = 0;                                     // degrees, the commanded jib angle

    static constexpr float kTop = 6.3f;  // degrees at slider value 0
    static constexpr float kRate = 35;   // degrees per second towards the target

protected:
    void Start() override;   // finds the jib and the slider, sets the slider's first value
    void Update() override;  // temp03 towards the target, the jib follows
};
