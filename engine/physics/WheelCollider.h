#pragma once
// A raycast wheel on the Rigidbody of its object or a parent. Each physics step it casts a ray
// from its centre down its transform's -y over suspensionDistance + radius, pushes the body up
// with its spring and damper, drives it with motorTorque, holds it with brakeTorque and stops
// it sliding sideways, within the tyre's friction. Its ray ignores triggers and the colliders
// of its own body, so driving over a trigger keeps the ground.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;

struct JointSpring {
    ENGINE_RECORD(JointSpring)
    float spring = 35000.0f;      // N per metre of compression
    float damper = 4500.0f;       // N per metre per second
    float targetPosition = 0.5f;  // rest point along the travel: 0 fully extended, 1 fully compressed
};

// Grip of the tyre; the peak force is extremumValue * stiffness times the load.
struct WheelFrictionCurve {
    ENGINE_RECORD(WheelFrictionCurve)
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0;         // suspension force, N
    float forwardSlip = 0;   // m/s of the contact along forwardDir
    float sidewaysSlip = 0;  // m/s of the contact along sidewaysDir
    Ref<Collider> collider;
};

class WheelCollider : public Component {
    ENGINE_COMPONENT(WheelCollider, Component)

public:
    float mass = 20.0f;                  // kg, for the spin of a wheel in the air
    float radius = 0.5f;                 // m
    float wheelDampingRate = 0.25f;      // N·m·s slowing a free spin
    float suspensionDistance = 0.3f;     // m of travel
    float forceAppPointDistance = 0.0f;  // m above the contact where the tyre forces act
    Vector3 center;                      // local position of the wheel centre at full extension
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0;  // N·m, positive drives forwards
    float brakeTorque = 0;  // N·m
    float steerAngle = 0;   // degrees about the wheel's up axis, positive turns right

    ~WheelCollider() override;

    bool isGrounded() const { return grounded_; }
    float rpm() const { return rpm_; }
    float sprungMass() const { return sprungMass_; }
    Ref<Rigidbody> attachedRigidbody() const;

    // Wheel centre (on the suspension) and rotation (steer, then spin about the axle).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    bool GetGroundHit(WheelHit& hit) const;

    // Internal to the physics module: the state the last step left.
    struct State {
        bool grounded = false;
        float rpm = 0, sprungMass = 0, extension = 0, spinDegrees = 0;
        WheelHit hit;
    };
    void SetState(const State& s);
    float spinDegrees() const { return spin_; }
    float extension() const { return extension_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool grounded_ = false;
    float rpm_ = 0, sprungMass_ = 0, extension_ = -1, spin_ = 0;
    WheelHit hit_;
};

}  // namespace engine
