#pragma once
// A water zone: the first time the vehicle (tagged "Car") or the loader's box (tagged "CarBox")
// enters its trigger, the level is lost one second later, even if it has left the water by then.
#include "engine/core/Core.h"

class River : public engine::Component {
    ENGINE_COMPONENT(River, engine::Component)

public:
    bool flag = false;  // the zone has fired
    static constexpr float kLoseDelay = 1.0f;

    void ShowLose();

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
