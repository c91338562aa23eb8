/*
 * Sets the body's drag and caps its speed in each physics step. Awake records the body's own drag
 * and Square caches the squared thresholds, which FixedUpdate compares with the squared speed.
 * Changing the threshold fields directly leaves those caches stale; Initialize refreshes them.
 */
#include "game/play/vehicle/SimpleVelocityLimiter.h"

#include "game/flow/GameData.h"
#include "game/play/vehicle/Car.h"

ENGINE_REGISTER(SimpleVelocityLimiter) {
    t.Field("carTarget", &SimpleVelocityLimiter::carTarget);
    t.Field("dragStartVelocity", &SimpleVelocityLimiter::dragStartVelocity);
    t.Field("dragMaxVelocity", &SimpleVelocityLimiter::dragMaxVelocity);
    t.Field("currentVelocity", &SimpleVelocityLimiter::currentVelocity, engine::InspectorReadOnlyAttribute{});
    t.Field("maxVelocity", &SimpleVelocityLimiter::maxVelocity);
    t.Field("maxDrag", &SimpleVelocityLimiter::maxDrag);
}

using namespace engine;

void SimpleVelocityLimiter::Square() {
    sqrDragStartVelocity = dragStartVelocity * dragStartVelocity;
    sqrDragVelocityRange = dragMaxVelocity * dragMaxVelocity - sqrDragStartVelocity;
    sqrMaxVelocity = maxVelocity * maxVelocity;
}

void SimpleVelocityLimiter::Awake() {
    if (!carTarget) carTarget = GetComponent<Car>();
    body_ = GetComponent<Rigidbody>();
    if (body_) originalDrag = body_->drag;
    Square();
}

void SimpleVelocityLimiter::Initialize(float dragStart, float dragMax, float maxV, float maxD) {
    dragStartVelocity = dragStart;
    dragMaxVelocity = dragMax;
    maxVelocity = maxV;
    maxDrag = maxD;
    Square();
}

void SimpleVelocityLimiter::FixedUpdate() {
    Rigidbody& rb = *body_;
    Vector3 v = rb.velocity();
    float sqr = v.sqrMagnitude();
    currentVelocity = std::sqrt(sqr);
    // While the game is stopped only the measured speed is updated; drag and velocity stay
    // untouched.
    if (GameData::isStop) return;
    if (carTarget && carTarget->currentBreakDownInput) {
        rb.drag = maxDrag;
    } else if (sqr > sqrDragStartVelocity) {
        // With a start of 10 and a maximum of 20, a speed of 15 gives (225 - 100) / 300, about
        // 0.42 of the way to maxDrag.
        rb.drag =
            Mathf::Lerp(originalDrag, maxDrag, Mathf::Clamp01((sqr - sqrDragStartVelocity) / sqrDragVelocityRange));
        // Shortens the velocity to the cap and keeps its direction.
        if (sqr > sqrMaxVelocity) rb.SetVelocity(v.normalized() * maxVelocity);
    } else {
        rb.drag = originalDrag;
    }
}
