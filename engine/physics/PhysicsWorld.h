#pragma once
// Inside the physics module only: the Bullet world and our records of what is in it.
#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct BodyEntry;

// What a collider is in the world.
enum class Placement {
    None,     // not in the world (zero scale, empty mesh)
    Static,   // its own fixed object
    Trigger,  // its own overlap-only object, following its transform (and body, if any)
    Part      // a child shape of its body's compound
};

// What the shape was built from; a change rebuilds it.
struct ShapeKey {
    Collider::Shape kind = Collider::Shape::Box;
    float a = 0, b = 0, c = 0;
    int direction = 0;
    Vector3 scale;
    int revision = 0;
    bool hull = false;
    bool operator==(const ShapeKey& o) const {
        return kind == o.kind && a == o.a && b == o.b && c == o.c && direction == o.direction && scale.x == o.scale.x &&
               scale.y == o.scale.y && scale.z == o.scale.z && revision == o.revision && hull == o.hull;
    }
};

// A collider's own fields that shape or place it; edits of them are found by comparing these.
struct ColliderFields {
    Vector3 center;
    float a = 0, b = 0, c = 0;  // box size, sphere or capsule radius and height
    int direction = 0, revision = 0;
    size_t vertices = 0, triangles = 0;
    bool trigger = false, convex = false;
    int layer = 0;
    bool operator==(const ColliderFields& o) const {
        return center.x == o.center.x && center.y == o.center.y && center.z == o.center.z && a == o.a && b == o.b &&
               c == o.c && direction == o.direction && revision == o.revision && vertices == o.vertices &&
               triangles == o.triangles && trigger == o.trigger && convex == o.convex && layer == o.layer;
    }
};

// User index of a Bullet object: which of our records its user pointer is.
enum class OwnerKind { Body = 1, Collider = 2 };

struct ColliderEntry {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    uint64_t id = 0;
    uint64_t order = 0;  // registration order; parts are kept in it
    const SceneObject* owner = nullptr;  // the collider's object, which never changes
    const Transform* transform = nullptr;
    Collider::Shape kind = Collider::Shape::Box;
    ColliderFields fields;  // as the last sync of this collider saw them
    bool boxFieldsOrdered = false;  // no NaN among the centre and size numbers in fields
    bool queued = false;    // in the next sync's list

    Placement placement = Placement::None;
    BodyEntry* body = nullptr;  // the body it is a part of, or the body a trigger rides on
    bool trigger = false;
    int layer = 0;
    ShapeKey key;
    bool hasShape = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;  // Static and Trigger placements

    // From the last sync.
    ColliderPose pose;
    btTransform world;      // shape origin in the world
    btTransform partLocal;  // shape origin in the body's frame (before the centre-of-mass shift)
    Vector3 aabbMin, aabbMax;
};

// Hands a kinematic body its target pose each step, so the solver sees how fast it moves.
struct KinematicMotion : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    uint64_t id = 0;
    SceneObject* object = nullptr;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    KinematicMotion motion;
    std::vector<ColliderEntry*> parts;  // in registration order = compound child order
    bool inWorld = false;
    bool dirty = true;  // rebuild shape, mass and flags at the next sync
    bool partsMoved = false;

    // Settings the body was built with.
    float mass = 1;
    bool kinematic = false;
    int layer = 0;
    Vector3 com;
    int wheels = 0;
    float sleepThreshold = 0;

    // The transform pose as we last left it (after writing the step's result back).
    Vector3 lastPos;
    Quaternion lastRot;
    bool hasLast = false;
    // This sync's transform pose.
    Vector3 pos;
    Quaternion rot;
    Vector3 preVelocity;  // linear velocity before the step, for collision reports
};

struct WheelEntry {
    WheelCollider* wheel = nullptr;
    Ref<WheelCollider> ref;
    BodyEntry* body = nullptr;  // found by the step's sync
    float spin = 0;   // degrees about the axle
    float omega = 0;  // rad/s of the wheel itself
    float lastCompression = -1;
};

// A touching pair of colliders, ordered by instance id.
struct PairKey {
    uint64_t a = 0, b = 0;
    bool trigger = false;
    bool operator<(const PairKey& o) const {
        if (trigger != o.trigger) return trigger > o.trigger;  // triggers first
        if (a != o.a) return a < o.a;
        return b < o.b;
    }
};

struct PairState {
    Ref<Collider> a, b;
    uint64_t seenStep = 0;
};

// One collider pair found touching in this step's manifolds.
struct FoundPair {
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> pointsA;  // as seen from a
    Vector3 impulseOnA;
};

class FilterCallback;
class WorldWithMaterials;

struct PhysicsSystem::Impl {
    Impl();
    ~Impl();

    // Bullet.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<WorldWithMaterials> world;
    std::unique_ptr<FilterCallback> filter;

    // Our records.
    std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliderIndex;
    std::vector<ColliderEntry*> colliders;  // registration order
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyEntry>> bodyIndex;
    std::vector<BodyEntry*> bodies;
    std::unordered_map<const SceneObject*, BodyEntry*> bodyByObject;
    std::unordered_map<const Transform*, std::vector<ColliderEntry*>> collidersOn;
    // Transforms changed since the last sync (their subtrees moved) and the colliders to sync.
    std::vector<Ref<Transform>> changedTransforms;
    std::vector<ColliderEntry*> queue;
    std::vector<const Transform*> treeWalk;  // QueueTree's stack, kept between calls
    bool syncAll = true;  // a body came or went: every collider may belong elsewhere
    std::vector<std::unique_ptr<WheelEntry>> wheels;
    std::vector<ConstantForce*> forces;
    std::map<PairKey, PairState> pairs;

    Vector3 gravity{0, -9.81f, 0};
    std::array<uint32_t, 32> ignoreLayers{};  // bit j of entry i: layers i and j do not meet
    uint64_t order = 0;
    int64_t steps = 0;
    // The step after which fixed colliders placed or moved have settled in the broad phase's
    // tree of fixed objects, which is then rebuilt largest first (see RebuildFixedTree).
    int64_t fixedTreeDue = -1;
    bool structureDirty = true;  // something joined or left since the last sync
    int syncedFrame = -1;
    int64_t syncedStep = -1;
    bool inStep = false;
    bool refilter = false;
    // Shapes and meshes kept until the next sync, while a compound may still point at them.
    std::vector<std::unique_ptr<btCollisionShape>> graveyard;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> graveyardMeshes;

    // Sync: only the colliders queued by a change of their transform (or one above), of their
    // own fields, or by joining; all of them when a body came or went.
    void Sync();
    void SyncCollider(ColliderEntry& e);
    void Queue(ColliderEntry& e);
    void QueueTree(const Transform& t);
    void Unlist(ColliderEntry& e);
    BodyEntry* FindBodyFor(const Transform& t) const;
    void PlaceCollider(ColliderEntry& e, Placement placement, BodyEntry* body);
    void RemoveFromWorld(ColliderEntry& e);
    void BuildShape(ColliderEntry& e, bool hull);
    void RebuildBody(BodyEntry& b);
    void DetachParts(BodyEntry& b);
    void RemoveBodyFromWorld(BodyEntry& b);
    void DropBody(BodyEntry& b);
    void UpdateActivation(BodyEntry& b);
    void AddObject(btCollisionObject& o);
    // Wakes the sleeping bodies whose bounds touch these (a fixed collider moved or went).
    void WakeBodiesNear(Vector3 min, Vector3 max);

    // Step.
    void Step(float dt);
    void ApplyDragAndForces(float dt);
    void StepWheels(float dt);
    void WriteBack();
    void ApplyMaterials();
    void RebuildFixedTree();

    // Contacts.
    // The touching pairs after a step in key order, each with its points in the order found.
    std::vector<std::pair<PairKey, FoundPair>> CollectPairs() const;
    void ReportPairs();
    void ReportExit(Collider& a, Collider& b, bool trigger);
    ColliderEntry* ColliderAt(const btCollisionObject* o, int index) const;
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    bool LayersMeet(int a, int b) const { return (ignoreLayers[a & 31] & (1u << (b & 31))) == 0; }

    // Queries against the colliders as the last sync found them.
    mutable std::vector<const btCollisionObject*> rayCandidates;  // kept between rays, not reallocated
    // Contacts: touching points in the order found, and runs of them that share a pair.
    struct Touch {
        ColliderEntry *a, *b;
        const btManifoldPoint* point;
        bool swapped;
    };
    struct TouchRun {
        PairKey key;
        uint32_t first, count;  // into touches
    };
    mutable std::vector<Touch> touches;  // kept between steps, as rayCandidates
    mutable std::vector<TouchRun> touchRuns;
    void EnsureSynced();
    bool RaycastCached(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit,
                       const BodyEntry* ignoreBody, std::vector<RaycastHit>* all) const;
};

}  // namespace engine
