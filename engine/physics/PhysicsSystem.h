#pragma once
// The physics world of one engine: steps the simulation in the engine's fixed step, keeps it in
// step with the transforms, runs the wheels, and reports triggers and contacts.
//
// One step (after the FixedUpdate calls): read transforms (teleports, moved parts, resized or
// re-parented colliders), drag, forces, constant forces and wheels, the simulation itself, the
// new poses written to the transforms, then trigger and contact enter/stay/exit. A collider pair
// is reported once per step however many contact points or manifolds it has.
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/math/Ray.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;
class ConstantForce;

class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The system of the running engine, or nullptr when there is none.
    static PhysicsSystem* Find();

    void FixedStep(float step) override;
    void ObjectDestroyed(Object& object) override;

    // Components enter and leave the world through these (their enable and disable calls).
    void Add(Collider& c);
    void Remove(Collider& c, bool reportExits);
    void Add(Rigidbody& r);
    void Remove(Rigidbody& r);
    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);
    void Add(ConstantForce& f);
    void Remove(ConstantForce& f);
    // Drops a component without any callback (its memory is going).
    void Forget(const Object& o);

    // Brings the world in line with the transforms now.
    void Sync();
    // Nearest hit; ignoreBody skips the colliders attached to that body.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit,
                 const Rigidbody* ignoreBody = nullptr);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Steps simulated so far and bodies and colliders in the world (for tests and benchmarks).
    int64_t stepCount() const;
    int bodyCount() const;
    int colliderCount() const;

    // The Bullet world and the components' entries, defined in PhysicsWorld.h for engine/physics only.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
