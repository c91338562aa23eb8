#pragma once
// Small value types of the physics module: force modes, materials, layer masks, ray hits and
// the contact record handed to collision callbacks.
#include <string>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Serde.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Surface values of one collider. Friction pairs are averaged, bounciness too. Values written at
// run time take effect in the next physics step.
struct PhysicMaterial {
    ENGINE_RECORD(PhysicMaterial)
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
};

// A set of layers as a bit mask. In asset files either a number or a list of layer names.
struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
    int triangleIndex = -1;  // mesh colliders only

    Ref<Rigidbody> rigidbody() const;
    Transform* transform() const;  // the hit collider's transform
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider towards this one
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What a collision callback receives: the other side of one touching collider pair.
struct Collision {
    Ref<Collider> collider;          // the other collider
    Ref<Rigidbody> rigidbody;        // its attached rigid body (empty for a static collider)
    Ref<SceneObject> gameObject;     // the rigid body's object when there is one, else the collider's
    Transform* transform = nullptr;  // transform of gameObject
    Vector3 relativeVelocity;        // other's velocity minus this side's, before the step
    Vector3 impulse;                 // total impulse of the contact in the step
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

template <>
struct Serde<LayerMask> {
    static void Write(const LayerMask& v, Json& out, WriteContext&) { out = v.value; }
    static void Read(const Json& in, LayerMask& v, ReadContext& ctx);
};

}  // namespace engine
