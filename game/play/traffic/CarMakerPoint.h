#pragma once
// A spawn marker on a road. Its trigger counts the colliders inside; the camera rig's collider
// ("CameraCtrl") entering an empty marker asks the traffic manager for a car here.
#include "engine/core/Core.h"
#include "engine/spline/SplineControlPoint.h"

class CarMakerPoint : public engine::Component {
    ENGINE_COMPONENT(CarMakerPoint, engine::Component)

public:
    engine::Vector3 forwd;                             // direction of travel at the marker
    engine::Ref<engine::SplineControlPoint> target;    // the point a car spawned here heads for first
    int bodys = 0;                                     // colliders inside now
    bool iscanmake = true;                             // may spawn; only ever cleared

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;  // never below 0
};
