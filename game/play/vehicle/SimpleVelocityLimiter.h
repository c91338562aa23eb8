#pragma once
// Speed-dependent drag and a hard speed cap on the vehicle's body, in the physics step: the body's
// own drag up to dragStartVelocity, growing with the square of the speed to maxDrag at
// dragMaxVelocity, maxDrag while the brake is held, and no speed above maxVelocity (except while
// braking, when only the drag acts).
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

class Car;

class SimpleVelocityLimiter : public engine::Component {
    ENGINE_COMPONENT(SimpleVelocityLimiter, engine::Component)

public:
    engine::Ref<Car> carTarget;   // whose brake is read; the Car on this object when unset
    float dragStartVelocity = 0;  // units per second
    float dragMaxVelocity = 1;    // must exceed dragStartVelocity
    float currentVelocity = 0;    // measured in the last physics step
    float maxVelocity = 1;        // hard cap, units per second
    float maxDrag = 1;
    float originalDrag = 0;  // the body's drag when created
    float sqrDragStartVelocity = 0, sqrDragVelocityRange = 0, sqrMaxVelocity = 0;

    void Initialize(float dragStartVelocity, float dragMaxVelocity, float maxVelocity, float maxDrag);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Square();
    engine::Ref<engine::Rigidbody> body_;
};
