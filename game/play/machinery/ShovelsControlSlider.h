#pragma once
// The shovel's on-screen slider. On its first frame it finds the shovel by the tag "shovels" and
// puts the slider where the shovel's tilt lies between the limits; every frame the commanded
// tilt temp03 moves towards kTop - shovelsD_value x (slider value) at kRate degrees per second,
// the shovel takes it as its local z and the connecting shafts follow. The target counts from
// kTop, not from the shovel's maximum: the two agree when the scene sets maxRotation_z to kTop.
#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"
#include "game/play/machinery/Shovels.h"

class ShovelsControlSlider : public engine::Component {
    ENGINE_COMPONENT(ShovelsControlSlider, engine::Component)

public:
    engine::Ref<Shovels> shovels;                        // the Shovels of the object tagged "shovels"
    float shovelsD_value = 0;                            // degrees, |maxRotation_z - minRotation_z|
    engine::Ref<engine::SpriteSlider> shovelsControlTs;  // the slider on this object
    float temp03 = 0;                                    // degrees, the commanded tilt

    static constexpr float kTop = 100;  // degrees at slider value 0
    static constexpr float kRate = 35;  // degrees per second towards the target

protected:
    void Start() override;   // finds the shovel and the slider, sets the slider's first value
    void Update() override;  // temp03 towards the target, the shovel and its shafts follow
};
