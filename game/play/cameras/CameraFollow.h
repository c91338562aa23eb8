#pragma once
// The overhead camera of the older screen set: stays at godPoint's height within a square of
// half-side changeValue around it, and turns to look at the target. Idle until switched on.
#include "engine/core/Core.h"

class CameraFollow : public engine::Component {
    ENGINE_COMPONENT(CameraFollow, engine::Component)

public:
    engine::Ref<engine::SceneObject> target;    // looked at
    engine::Ref<engine::SceneObject> godPoint;  // the anchor of the view
    float changeValue = 1;                      // largest x and z distance kept from godPoint
    bool isGod = false;                         // overhead mode on
    bool hasPoint = false;                      // set by SetIn

    void SetIn();

protected:
    void LateUpdate() override;
};
