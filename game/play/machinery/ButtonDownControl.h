#pragma once
// A pressed look for a 3D button: while buttonDownFlag is set the shown Euler angles move
// straight towards the pressed pose, otherwise back towards the released one, and the object's
// local rotation follows.
#include "engine/core/Core.h"

class ButtonDownControl : public engine::Component {
    ENGINE_COMPONENT(ButtonDownControl, engine::Component)

public:
    bool buttonDownFlag = false;        // set from outside, by the scene's button events
    engine::Vector3 btnDownRotation;    // Euler degrees, pressed
    engine::Vector3 btnNormalRotation;  // Euler degrees, released
    engine::Vector3 currentRotation;    // Euler degrees now shown
    float downRotationSpeed = 8;        // degrees per second towards the pressed pose
    float UpRotationSpeed = 8;          // degrees per second back

protected:
    void Update() override;
};
