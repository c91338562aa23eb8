/*
 * Gives game code its handle on a simulated body, through the record that the physics world keeps
 * in physicsEntry. While the Bullet body is in the world and not kinematic, velocities are read
 * from and written to it directly; otherwise pending_ stands in for it. Continuous forces and
 * torques add up in pending_ for the next step, while impulses and velocity changes act at once.
 * Centre of mass edits only mark the record dirty, and the next sync rebuilds the body from them.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER(Rigidbody) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    t.Field("sleepThreshold", &Rigidbody::sleepThreshold);
}

Rigidbody* Rigidbody::Above(const Transform& from) {
    // A walk up the registered types in place of a dynamic_cast: contact reports ask this for
    // every touching pair in every step.
    const TypeInfo& type = StaticType();
    for (const Transform* t = &from; t; t = t->parent())
        for (auto& c : t->gameObject().components()) {
            Component* p = c.get();
            // The transform is itself in the component list and can't be a Rigidbody, so it is
            // skipped before the type test.
            if (!p || p == t || !p->GetType().IsA(type)) continue;
            // A disabled or dying body does not end the walk; what hangs below it belongs to the
            // next usable body further up.
            if (p->enabled() && !p->IsDestroying()) return static_cast<Rigidbody*>(p);
        }
    return nullptr;
}

namespace {
BodyEntry* EntryOf(const Rigidbody& rb) { return static_cast<BodyEntry*>(rb.physicsEntry); }
// Null while unregistered or out of the world. Kinematic bodies are returned too, so callers that
// must spare them test for that themselves.
btRigidBody* LiveBody(const Rigidbody& rb) {
    BodyEntry* e = EntryOf(rb);
    return e && e->inWorld ? e->body.get() : nullptr;
}
// No tolerance, so even the smallest edit of the centre counts as a change.
bool Exactly(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

Rigidbody::~Rigidbody() {
    if (auto* s = PhysicsSystem::Find()) s->Forget(*this);
}

void Rigidbody::OnEnable() {
    if (auto* s = PhysicsSystem::Find()) s->Add(*this);
}

void Rigidbody::OnDisable() {
    if (auto* s = PhysicsSystem::Find()) s->Remove(*this);
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = LiveBody(*this); b && !EntryOf(*this)->kinematic) return FromBt(b->getLinearVelocity());
    return pending_.velocity;
}

// The value is stored even for a live body, but from then on the getter follows Bullet. The body
// is woken because a sleeping one is not integrated and would stay put.
void Rigidbody::SetVelocity(Vector3 v) {
    pending_.velocity = v;
    if (btRigidBody* b = LiveBody(*this); b && !EntryOf(*this)->kinematic) {
        b->setLinearVelocity(ToBt(v));
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = LiveBody(*this); b && !EntryOf(*this)->kinematic) return FromBt(b->getAngularVelocity());
    return pending_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    // Keeps the axis and shortens the length: with a limit of 7, (0, 14, 0) becomes (0, 7, 0). A
    // negative limit turns the cap off.
    if (w.magnitude() > maxAngularVelocity && maxAngularVelocity >= 0) w = w.normalized() * maxAngularVelocity;
    pending_.angularVelocity = w;
    if (btRigidBody* b = LiveBody(*this); b && !EntryOf(*this)->kinematic) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

Vector3 Rigidbody::centerOfMass() const {
    // A set centre is returned at once, even before the sync has rebuilt the body with it.
    if (pending_.centerOfMassSet) return pending_.centerOfMass;
    if (BodyEntry* e = EntryOf(*this)) return e->com;
    return Vector3::zero();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    // Setting the same centre again, say every frame, must not cost a rebuild each time.
    if (pending_.centerOfMassSet && Exactly(pending_.centerOfMass, local)) return;
    pending_.centerOfMass = local;
    pending_.centerOfMassSet = true;
    if (BodyEntry* e = EntryOf(*this)) e->dirty = true;
}

void Rigidbody::ResetCenterOfMass() {
    if (!pending_.centerOfMassSet) return;
    pending_.centerOfMassSet = false;
    if (BodyEntry* e = EntryOf(*this)) e->dirty = true;
}

Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }
Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::MovePosition(Vector3 p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(Quaternion q) { transform().SetRotation(q); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // The floor keeps the impulse division below finite for a zero or negative mass.
    float m = std::max(mass, 1e-7f);
    btRigidBody* b = LiveBody(*this);
    if (b && EntryOf(*this)->kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pending_.force += force;
            break;
        case ForceMode::Acceleration:
            // Turned into a force so that both modes share one sum: 3 m/s² on 2 kg adds 6 N.
            pending_.force += force * m;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // An impulse of 10 on 2 kg changes the velocity by 5; a velocity change ignores mass.
            Vector3 dv = mode == ForceMode::Impulse ? force / m : force;
            if (b) {
                b->setLinearVelocity(b->getLinearVelocity() + ToBt(dv));
                b->activate(true);
            } else {
                pending_.velocity += dv;
            }
            break;
        }
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = LiveBody(*this);
    if (b && EntryOf(*this)->kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pending_.torque += torque;
            break;
        case ForceMode::Acceleration:
            // Inverting the world inverse inertia gives the inertia tensor, which turns an angular
            // acceleration into a torque. Without a live body there is no tensor, so mass takes
            // its place.
            if (b)
                pending_.torque += FromBt(b->getInvInertiaTensorWorld().inverse() * ToBt(torque));
            else
                pending_.torque += torque * std::max(mass, 1e-7f);
            break;
        case ForceMode::Impulse:
            if (b) {
                b->applyTorqueImpulse(ToBt(torque));
                b->activate(true);
            } else {
                pending_.angularVelocity += torque / std::max(mass, 1e-7f);
            }
            break;
        case ForceMode::VelocityChange:
            if (b) {
                b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque));
                b->activate(true);
            } else {
                pending_.angularVelocity += torque;
            }
            break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm runs from the centre of mass: a force (0, 10, 0) applied at offset (1, 0, 0)
    // gives the torque (0, 0, 10).
    AddTorque(Vector3::Cross(worldPosition - worldCenterOfMass(), force), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::Sleep() {
    pending_.wantSleep = true;
    // Bullet ignores a sleep request in the DISABLE_DEACTIVATION state, so without this test the
    // body would lose its velocity yet stay awake.
    if (btRigidBody* b = LiveBody(*this); b && b->getActivationState() != DISABLE_DEACTIVATION) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    pending_.wantSleep = false;
    if (btRigidBody* b = LiveBody(*this)) b->activate(true);
}

// False without a live body, even if Sleep has been requested.
bool Rigidbody::IsSleeping() const {
    btRigidBody* b = LiveBody(*this);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
