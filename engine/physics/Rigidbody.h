#pragma once
// A moving body. Its colliders are the enabled colliders on its object and below it (down to
// the next Rigidbody). The world steps it on the engine's fixed step and writes its pose back
// to the transform; a transform written by game code moves (teleports) the body.
//
// Drag is applied by us at the start of each step: v <- v * (1 - drag * dt), the same for the
// angular velocity with angularDrag; the underlying solver adds no damping of its own.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody, Component)

public:
    float mass = 1.0f;          // kg
    float drag = 0.0f;          // per second, linear
    float angularDrag = 0.05f;  // per second, angular
    bool useGravity = true;
    bool isKinematic = false;         // moved only by its transform; pushes others, is not pushed
    float maxAngularVelocity = 7.0f;  // rad/s
    float sleepThreshold = 0.005f;    // mass-normalised kinetic energy under which it may sleep; <= 0 never

    ~Rigidbody() override;

    // The first enabled, live rigidbody on the transform's object or above it: the body a
    // collider or wheel there belongs to.
    static Rigidbody* Above(const Transform& t);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // rad/s, world space
    void SetAngularVelocity(Vector3 w);

    // Centre of mass in the body's local space (unscaled). Computed from the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies move there in the next step (pushing what is in the way); others teleport.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Internal to the physics module.
    struct Pending {
        Vector3 force, torque;  // applied over the next step
        Vector3 velocity, angularVelocity;
        Vector3 centerOfMass;
        bool centerOfMassSet = false;
        bool wantSleep = false;
    };
    Pending& pending() { return pending_; }
    const Pending& pending() const { return pending_; }
    void* physicsEntry = nullptr;  // the world's record while registered

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Pending pending_;
};

}  // namespace engine
