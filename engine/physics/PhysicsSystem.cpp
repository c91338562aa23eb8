/*
 * Mirrors the scene's colliders, bodies, wheels and constant forces in a Bullet world and advances
 * it by fixed steps. Registering or removing a component updates its entry and marks what the next
 * Sync must redo; Sync then turns transforms and fields into shapes, compounds and world objects.
 * A step runs Sync, drag and forces, wheels, the Bullet step, the write-back to transforms and
 * finally the contact reports, in that order. Rays sync first if something changed. Replaced
 * shapes wait in a graveyard until the bodies that may still point at them are rebuilt.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

ENGINE_SYSTEM(PhysicsSystem, 500);

// Which pairs the broad phase keeps: every pair with a moving body, a trigger with a body or a
// trigger riding on one; never two parts of one body, never two fixed things.
class FilterCallback : public btOverlapFilterCallback {
public:
    explicit FilterCallback(const PhysicsSystem::Impl& impl) : impl_(impl) {}
    // Bullet asks this when a pair is about to enter its cache, and a pair already let in stays
    // there. That is why Sync takes objects out and adds them again after the layer matrix
    // changes.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return impl_.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsSystem::Impl& impl_;
};

// Gives every contact point its colliders' materials just before the solver uses them, so
// frictions written at run time count from the next step on.
class WorldWithMaterials : public btDiscreteDynamicsWorld {
public:
    WorldWithMaterials(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
                       PhysicsSystem::Impl& impl)
        : btDiscreteDynamicsWorld(d, b, s, c), impl_(impl) {}
    void solveConstraints(btContactSolverInfo& info) override {
        impl_.ApplyMaterials();
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

private:
    PhysicsSystem::Impl& impl_;
};

namespace {
// Steps after its last move in which the broad phase moves an object to its tree of fixed ones.
constexpr int kFixedSettleSteps = btDbvtBroadphase::STAGECOUNT + 1;
// Once objects settle into the tree again the broad phase's own upkeep (one leaf re-inserted a
// step, the least it does) resumes and slowly sinks a large object, so the tree is rebuilt this
// often.
constexpr int kFixedTreeRebuildSteps = 100;

// No tolerance on purpose: the smallest edit counts as a move. A NaN never equals itself, so a
// pose holding one counts as changed each time.
bool Exactly(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Exactly(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// A mesh has no centre field, as its vertices are already relative to the transform, so it falls
// through to zero.
Vector3 ShapeCenter(const Collider& c) {
    switch (c.shape()) {
        case Collider::Shape::Box:
            return static_cast<const BoxCollider&>(c).center;
        case Collider::Shape::Sphere:
            return static_cast<const SphereCollider&>(c).center;
        case Collider::Shape::Capsule:
            return static_cast<const CapsuleCollider&>(c).center;
        case Collider::Shape::Mesh:
            break;
    }
    return Vector3::zero();
}

// The kind must match the collider's real type, since the casts are unchecked. Numbers a kind does
// not use keep their defaults and so compare equal.
ColliderFields ReadFields(const Collider& c, Collider::Shape kind) {
    ColliderFields f;
    f.trigger = c.isTrigger;
    f.layer = c.gameObject().layer;
    switch (kind) {
        case Collider::Shape::Box: {
            auto& box = static_cast<const BoxCollider&>(c);
            f.center = box.center;
            f.a = box.size.x, f.b = box.size.y, f.c = box.size.z;
            break;
        }
        case Collider::Shape::Sphere: {
            auto& sphere = static_cast<const SphereCollider&>(c);
            f.center = sphere.center;
            f.a = sphere.radius;
            break;
        }
        case Collider::Shape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            f.center = cap.center;
            f.a = cap.radius, f.b = cap.height, f.direction = cap.direction;
            break;
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            // The vertices are not compared one by one: a mesh counts as edited when its revision,
            // one of its two counts or its convex flag differs.
            f.revision = m.revision();
            f.vertices = m.vertices.size();
            f.triangles = m.triangles.size();
            f.convex = m.convex;
            break;
        }
    }
    return f;
}

// The world that hears of transform changes (one engine runs at a time).
PhysicsSystem::Impl* watching = nullptr;
// Only notes the transform; Sync does the work later. A reference is stored rather than a pointer,
// so a transform destroyed in between reads as null there.
void TransformChanged(Transform& t) {
    if (watching) watching->changedTransforms.emplace_back(&t);
}

// ReadFields(collider, kind) == fields, without building the record: the per-step look at every
// collider, so a box (most of a level's fixed colliders) is compared in place. A box's record
// holds only what is compared here: ReadFields leaves the rest at zero for boxes.
bool SameFields(const ColliderEntry& e) {
    const Collider& c = *e.collider;
    const ColliderFields& seen = e.fields;
    if (e.kind != Collider::Shape::Box) return ReadFields(c, e.kind) == seen;
    const auto& box = static_cast<const BoxCollider&>(c);
    if (c.isTrigger != seen.trigger || e.owner->layer != seen.layer) return false;
    // The same bits, where none of the numbers seen is a NaN, are the same by ==: most boxes
    // take this short way, without a compare per number.
    static_assert(offsetof(ColliderFields, b) == offsetof(ColliderFields, a) + sizeof(float) &&
                  offsetof(ColliderFields, c) == offsetof(ColliderFields, b) + sizeof(float) &&
                  sizeof(Vector3) == 3 * sizeof(float));
    // A bitwise match would wrongly pass for two identical NaNs, which == calls different, so the
    // flag set in SyncCollider guards this way out.
    if (e.boxFieldsOrdered && std::memcmp(&box.center, &seen.center, sizeof(Vector3)) == 0 &&
        std::memcmp(&box.size, &seen.a, sizeof(Vector3)) == 0)
        return true;
    // Also reached when the bits differ but the numbers are equal, as with 0 and -0. A box with a
    // NaN fails here every time and is synced again in each pass.
    return box.size.x == seen.a && box.size.y == seen.b && box.size.z == seen.c && box.center.x == seen.center.x &&
           box.center.y == seen.center.y && box.center.z == seen.center.z;
}

// Tells whether a built shape still fits. Position, rotation and centre are left out because they
// live in the transform of the object or compound child, so a collider that merely moves keeps its
// shape.
ShapeKey MakeKey(const Collider& c, const ColliderPose& pose, bool hull) {
    ShapeKey k;
    k.kind = c.shape();
    k.scale = detail::Abs(pose.scale);
    // A box scaled by -2 has the same extents as one scaled by 2, so the sign is dropped.
    k.hull = hull;
    switch (c.shape()) {
        case Collider::Shape::Box: {
            Vector3 s = static_cast<const BoxCollider&>(c).size;
            k.a = s.x, k.b = s.y, k.c = s.z;
            break;
        }
        case Collider::Shape::Sphere:
            k.a = static_cast<const SphereCollider&>(c).radius;
            break;
        case Collider::Shape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            k.a = cap.radius, k.b = cap.height, k.direction = cap.direction;
            break;
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            k.revision = m.revision();
            k.a = static_cast<float>(m.vertices.size());
            k.b = static_cast<float>(m.triangles.size());
            break;
        }
    }
    return k;
}
}  // namespace

// ---- the system ---------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Find() { return CurrentSystem<PhysicsSystem>(); }

void PhysicsSystem::FixedStep(float step) { impl_->Step(step); }

// Whatever is out already has no entry any more, so the removals below find nothing to take out.
// Colliders ask for exit reports, so the other side of a touching pair still hears of the end.
void PhysicsSystem::ObjectDestroyed(Object& object) {
    // Normally the disable call has taken the component out already; this catches the rest.
    if (auto* c = dynamic_cast<Collider*>(&object))
        Remove(*c, true);
    else if (auto* r = dynamic_cast<Rigidbody*>(&object))
        Remove(*r);
    else if (auto* w = dynamic_cast<WheelCollider*>(&object))
        Remove(*w);
    else if (auto* f = dynamic_cast<ConstantForce*>(&object))
        Remove(*f);
}

// Creates the entry but no Bullet object: the collider is queued, and the next Sync gives it a
// shape and a place. Adding the same one twice changes nothing.
void PhysicsSystem::Add(Collider& c) {
    auto& i = *impl_;
    if (i.colliderIndex.count(&c)) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->ref = Ref<Collider>(&c);
    e->id = c.GetInstanceID();
    // Registration order decides where a part sits in its body's compound, which keeps the result
    // independent of the order of the queue.
    e->order = i.order++;
    e->owner = &c.gameObject();
    e->transform = &c.transform();
    e->kind = c.shape();
    i.colliders.push_back(e.get());
    i.collidersOn[e->transform].push_back(e.get());
    i.Queue(*e);
    // The index owns the entry and the other lists hold plain pointers to it, so this comes last:
    // the move leaves the local pointer empty.
    i.colliderIndex.emplace(&c, std::move(e));
    i.structureDirty = true;
}

// Ends the collider's pairs, takes it out of the world and the lists, frees its entry and only
// then calls handlers. With reportExits false its pairs vanish silently.
void PhysicsSystem::Remove(Collider& c, bool reportExits) {
    auto& i = *impl_;
    auto it = i.colliderIndex.find(&c);
    if (it == i.colliderIndex.end()) return;
    ColliderEntry& e = *it->second;
    // Take it out of everything first: the exit callbacks may change the world again.
    std::vector<std::pair<Ref<Collider>, bool>> others;
    for (auto p = i.pairs.begin(); p != i.pairs.end();) {
        if (p->first.a == e.id || p->first.b == e.id) {
            // The pair is keyed by both ids, so the partner is whichever side is not this
            // collider.
            others.emplace_back(p->first.a == e.id ? p->second.b : p->second.a, p->first.trigger);
            p = i.pairs.erase(p);
        } else {
            ++p;
        }
    }
    // Read before RemoveFromWorld, which clears the entry's body.
    BodyEntry* body = e.placement == Placement::Part ? e.body : nullptr;
    i.RemoveFromWorld(e);
    // Handlers are about to run and may look at the body, so it is rebuilt at once. Without
    // reports it stays marked dirty and the next Sync rebuilds it.
    if (body && reportExits) i.RebuildBody(*body);
    std::erase(i.colliders, &e);
    i.Unlist(e);
    // The compound may still point at the shape until its body is rebuilt.
    if (e.shape) i.graveyard.push_back(std::move(e.shape));
    if (e.meshData) i.graveyardMeshes.push_back(std::move(e.meshData));
    i.colliderIndex.erase(it);
    i.structureDirty = true;
    if (reportExits) {
        for (auto& [other, trigger] : others)
            if (other) i.ReportExit(c, *other, trigger);
    }
}

// The Bullet body is not made here. Sync sees an entry that is not in the world, marks it dirty
// and lets RebuildBody create it.
void PhysicsSystem::Add(Rigidbody& r) {
    auto& i = *impl_;
    if (i.bodyIndex.count(&r)) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = &r;
    b->ref = Ref<Rigidbody>(&r);
    b->id = r.GetInstanceID();
    b->object = &r.gameObject();
    // A plain pointer into the entry, so it has to be cleared before the entry is freed, as Remove
    // does.
    r.physicsEntry = b.get();
    i.bodies.push_back(b.get());
    i.bodyByObject[b->object] = b.get();
    i.bodyIndex.emplace(&r, std::move(b));
    i.structureDirty = true;
    // Colliders at and below this object may now be parts of it instead of fixed ones, though none
    // of their transforms changed, so each is looked at again.
    i.syncAll = true;
}

void PhysicsSystem::Remove(Rigidbody& r) {
    auto& i = *impl_;
    auto it = i.bodyIndex.find(&r);
    if (it == i.bodyIndex.end()) return;
    BodyEntry& b = *it->second;
    // Saves the motion in the component's pending values while the Bullet body still exists.
    // RebuildBody starts from them if the component is added again, so it goes on at the same
    // speed.
    if (b.inWorld && b.body) {
        r.pending().velocity = FromBt(b.body->getLinearVelocity());
        r.pending().angularVelocity = FromBt(b.body->getAngularVelocity());
    }
    // DropBody still needs the entry, so the index, which owns it, lets go of it last.
    i.DropBody(b);
    r.physicsEntry = nullptr;
    i.bodyIndex.erase(it);
}

// The wheel's body is not looked up here; Sync finds it and counts the wheel there.
void PhysicsSystem::Add(WheelCollider& w) {
    auto& i = *impl_;
    for (auto& e : i.wheels)
        if (e->wheel == &w) return;
    auto e = std::make_unique<WheelEntry>();
    e->wheel = &w;
    e->ref = Ref<WheelCollider>(&w);
    i.wheels.push_back(std::move(e));
    i.structureDirty = true;
}

void PhysicsSystem::Remove(WheelCollider& w) {
    auto& i = *impl_;
    std::erase_if(i.wheels, [&](const std::unique_ptr<WheelEntry>& e) { return e->wheel == &w; });
    // The next Sync recounts the wheels of each body; one that has lost its last wheel may be
    // allowed to sleep again.
    i.structureDirty = true;
}

// Needs no sync: the body on the same object is looked up in each step. The list holds plain
// pointers, so a force must be taken out before it is destroyed.
void PhysicsSystem::Add(ConstantForce& f) {
    auto& i = *impl_;
    for (auto* e : i.forces)
        if (e == &f) return;
    i.forces.push_back(&f);
}

void PhysicsSystem::Remove(ConstantForce& f) { std::erase(impl_->forces, &f); }

// Takes an object out without calling back or writing to it: no exit reports, no saved velocity,
// and the component's own fields stay untouched. Remove is the version that does those things.
void PhysicsSystem::Forget(const Object& o) {
    auto& i = *impl_;
    if (auto* c = dynamic_cast<const Collider*>(&o)) {
        auto it = i.colliderIndex.find(c);
        if (it == i.colliderIndex.end()) return;
        ColliderEntry& e = *it->second;
        // The pairs go without a report. Left in, they would come up as exits after the next step.
        for (auto p = i.pairs.begin(); p != i.pairs.end();)
            p = (p->first.a == e.id || p->first.b == e.id) ? i.pairs.erase(p) : std::next(p);
        i.RemoveFromWorld(e);
        std::erase(i.colliders, &e);
        i.Unlist(e);
        if (e.shape) i.graveyard.push_back(std::move(e.shape));
        if (e.meshData) i.graveyardMeshes.push_back(std::move(e.meshData));
        i.colliderIndex.erase(it);
        i.structureDirty = true;
    } else if (auto* r = dynamic_cast<const Rigidbody*>(&o)) {
        auto it = i.bodyIndex.find(r);
        if (it == i.bodyIndex.end()) return;
        i.DropBody(*it->second);
        i.bodyIndex.erase(it);
    } else if (auto* w = dynamic_cast<const WheelCollider*>(&o)) {
        std::erase_if(i.wheels, [&](const std::unique_ptr<WheelEntry>& e) { return e->wheel == w; });
    } else if (auto* f = dynamic_cast<const ConstantForce*>(&o)) {
        std::erase(i.forces, f);
    }
}

void PhysicsSystem::Sync() { impl_->Sync(); }

Vector3 PhysicsSystem::gravity() const { return impl_->gravity; }
// Wakes the bodies so that sleeping ones feel the change. The value itself reaches each body in
// the next Sync, as bodies are flagged to ignore Bullet's world gravity.
void PhysicsSystem::SetGravity(Vector3 g) {
    impl_->gravity = g;
    for (BodyEntry* b : impl_->bodies)
        if (b->body) b->body->activate(true);
}

// Layers outside 0..31 are ignored, as each row of the matrix is one 32-bit mask.
void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = impl_->ignoreLayers;
    if (ignore) {
        // Both rows are written to keep the matrix symmetric: for layers 3 and 5, row 3 gets bit
        // 32 and row 5 gets bit 8.
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    // Pairs already in Bullet's cache would outlive the change, so the next Sync adds everything
    // again.
    impl_->refilter = true;
    impl_->structureDirty = true;
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !impl_->LayersMeet(a, b);
}

int64_t PhysicsSystem::stepCount() const { return impl_->steps; }
int PhysicsSystem::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
// Counts colliders that have a place in the world. A newly added one is not counted until a sync
// has placed it, nor is one that is unusable at its present pose.
int PhysicsSystem::colliderCount() const {
    int n = 0;
    for (auto* e : impl_->colliders)
        if (e->placement != Placement::None) ++n;
    return n;
}

// ---- the world --------------------------------------------------------------------------------

PhysicsSystem::Impl::Impl() {
    // The parts are built before the world that takes pointers to them. Impl keeps them because
    // Bullet does not own what it is given.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    // Its tree of fixed objects is rebuilt by us (RebuildFixedTree); its own upkeep of it is
    // kept to the least.
    static_cast<btDbvtBroadphase&>(*broadphase).m_fupdates = 0;
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<WorldWithMaterials>(dispatcher.get(), broadphase.get(), solver.get(), config.get(), *this);
    world->setGravity(ToBt(gravity));
    // Steps now refresh the bounds of active objects only, which spares the fixed colliders. In
    // return, Sync has to update the bounds of whatever it moves.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<FilterCallback>(*this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // There is a single watcher for transform changes, so the Impl created last receives them.
    watching = this;
    Transform::SetChangeWatcher(&TransformChanged);
}

PhysicsSystem::Impl::~Impl() {
    // Another Impl may have taken over the watcher by now; in that case it must stay.
    if (watching == this) {
        watching = nullptr;
        Transform::SetChangeWatcher(nullptr);
    }
    // Components may be gone already: only Bullet objects are touched here.
    for (auto* e : colliders)
        if (e->object && e->placement != Placement::None) world->removeCollisionObject(e->object.get());
    for (auto* b : bodies)
        if (b->inWorld) world->removeRigidBody(b->body.get());
    // The world goes while the bodies and shapes still exist; after it nothing in Bullet refers to
    // them and they can be freed.
    world.reset();
    bodies.clear();
    bodyIndex.clear();
    colliders.clear();
    colliderIndex.clear();
    graveyard.clear();
    graveyardMeshes.clear();
}

// Every object gets the same group and a full mask instead of Bullet's defaults for fixed objects,
// which leaves the choice of pairs to ShouldPair.
void PhysicsSystem::Impl::AddObject(btCollisionObject& o) { world->addCollisionObject(&o, 1, -1); }

void PhysicsSystem::Impl::WakeBodiesNear(Vector3 min, Vector3 max) {
    const btVector3 lo = ToBt(min) - btVector3(0.1f, 0.1f, 0.1f), hi = ToBt(max) + btVector3(0.1f, 0.1f, 0.1f);
    for (BodyEntry* b : bodies) {
        if (!b->inWorld || b->kinematic || b->body->isActive()) continue;
        btVector3 bmin, bmax;
        b->body->getAabb(bmin, bmax);
        if (TestAabbAgainstAabb2(lo, hi, bmin, bmax)) b->body->activate(true);
    }
}

// Takes the body out of the world and the lists, but the caller still has to erase the entry from
// bodyIndex, which owns it.
void PhysicsSystem::Impl::DropBody(BodyEntry& b) {
    // Done while the btRigidBody is alive, since freeing the entry destroys it.
    RemoveBodyFromWorld(b);
    // Its colliders become static, or join a body further up, at the next sync.
    for (ColliderEntry* e : colliders)
        if (e->body == &b) RemoveFromWorld(*e);
    // Goes through the full collider list because triggers riding on the body point at it without
    // being among its parts, and because RemoveFromWorld erases from the parts as it goes.
    b.parts.clear();
    std::erase(bodies, &b);
    bodyByObject.erase(b.object);
    structureDirty = true;
    // The colliders dropped above have no place now and nothing has queued them, so a full sync
    // must place them again.
    syncAll = true;
}

// The btRigidBody is kept for RebuildBody to reuse; only its membership ends. The flag makes a
// second call harmless.
void PhysicsSystem::Impl::RemoveBodyFromWorld(BodyEntry& b) {
    if (b.inWorld) world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// The nearest body wins, starting with the object itself. A collider below a door that has its own
// body belongs to the door, not to the car the door hangs on. Null means no body above.
BodyEntry* PhysicsSystem::Impl::FindBodyFor(const Transform& start) const {
    for (const Transform* t = &start; t; t = t->parent()) {
        auto it = bodyByObject.find(&t->gameObject());
        if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
}

// Builds from the pose in the entry, so SyncCollider sets that first. The scale is baked into the
// shape, which is why a new scale needs a new shape.
void PhysicsSystem::Impl::BuildShape(ColliderEntry& e, bool hull) {
    // A compound may still point at the old shape, so it is parked here until Sync has rebuilt the
    // bodies.
    if (e.shape) graveyard.push_back(std::move(e.shape));
    if (e.meshData) graveyardMeshes.push_back(std::move(e.meshData));
    const Collider& c = *e.collider;
    const ColliderPose& pose = e.pose;
    switch (c.shape()) {
        case Collider::Shape::Box: {
            Vector3 h =
                Vector3::Scale(detail::Abs(static_cast<const BoxCollider&>(c).size), detail::Abs(pose.scale)) * 0.5f;
            // Bullet takes half extents: size 2 at scale 3 gives 3. A side of zero is raised to a
            // tiny thickness so that a flat box still has volume.
            h = Vector3::Max(h, Vector3(1e-4f, 1e-4f, 1e-4f));
            e.shape = std::make_unique<btBoxShape>(ToBt(h));
            break;
        }
        case Collider::Shape::Sphere:
            e.shape = std::make_unique<btSphereShape>(
                std::max(1e-4f, std::fabs(static_cast<const SphereCollider&>(c).WorldRadius(pose))));
            break;
        case Collider::Shape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            // Bullet's capsule height runs between the centres of the two caps, without the radius
            // at either end, so twice the half length is passed.
            float r, half;
            cap.WorldSize(pose, r, half);
            r = std::max(r, 1e-4f);
            // A direction other than 0, 1 or 2 falls back to the y axis.
            int axis = cap.direction < 0 || cap.direction > 2 ? 1 : cap.direction;
            if (axis == 0)
                e.shape = std::make_unique<btCapsuleShapeX>(r, 2 * half);
            else if (axis == 2)
                e.shape = std::make_unique<btCapsuleShapeZ>(r, 2 * half);
            else
                e.shape = std::make_unique<btCapsuleShape>(r, 2 * half);
            break;
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            e.meshVertices.clear();
            for (const Vector3& v : m.vertices) e.meshVertices.push_back(ToBt(Vector3::Scale(v, pose.scale)));
            if (hull) {
                auto h = std::make_unique<btConvexHullShape>();
                // The flag puts off the bounds, which are then computed once after the last point
                // instead of at each one.
                for (auto& v : e.meshVertices) h->addPoint(v, false);
                h->recalcLocalAabb();
                e.shape = std::move(h);
            } else {
                e.meshIndices.clear();
                const int n = static_cast<int>(m.vertices.size());
                // An incomplete triangle at the end is ignored: 7 indices give 2 triangles.
                for (size_t k = 0; k + 2 < m.triangles.size(); k += 3) {
                    int a = m.triangles[k], b = m.triangles[k + 1], cc = m.triangles[k + 2];
                    // Bullet does not check indices against the vertex count, so triangles that
                    // point outside are left out.
                    if (a < 0 || b < 0 || cc < 0 || a >= n || b >= n || cc >= n) continue;
                    e.meshIndices.insert(e.meshIndices.end(), {a, b, cc});
                }
                // With no usable triangle one of zero area is put in, so the tree below is not
                // built over nothing.
                if (e.meshIndices.empty()) e.meshIndices = {0, 0, 0};
                // Bullet reads the vertices and indices in place from the entry. The vertex stride
                // is the size of btVector3, which is padded beyond three floats.
                e.meshData = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                    static_cast<int>(e.meshVertices.size()), &e.meshVertices[0][0],
                    static_cast<int>(sizeof(btVector3)));
                e.shape = std::make_unique<btBvhTriangleMeshShape>(e.meshData.get(), true);
            }
            break;
        }
    }
    e.shape->setUserPointer(&e);
    e.hasShape = true;
}

// Leaves the shape in the entry, so a collider that only changes its place can be put back without
// building it again. An entry without a place is just reset.
void PhysicsSystem::Impl::RemoveFromWorld(ColliderEntry& e) {
    if (e.placement == Placement::Part && e.body) {
        std::erase(e.body->parts, &e);
        // The compound still holds this child until RebuildBody makes a new one.
        e.body->dirty = true;
    } else if (e.object && (e.placement == Placement::Static || e.placement == Placement::Trigger)) {
        // Bodies resting on it must wake to fall. Triggers hold nothing up, so they wake no one.
        if (e.placement == Placement::Static) WakeBodiesNear(e.aabbMin, e.aabbMax);
        world->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    e.placement = Placement::None;
    e.body = nullptr;
}

// Expects the shape, world pose and local pose to be current and the entry to be out of the world
// already, as SyncCollider arranges.
void PhysicsSystem::Impl::PlaceCollider(ColliderEntry& e, Placement placement, BodyEntry* body) {
    e.placement = placement;
    e.body = placement == Placement::Part || placement == Placement::Trigger ? body : nullptr;
    if (placement == Placement::Part) {
        // Parts stay sorted by registration, and the compound's children are added in the same
        // order. A contact's child index can therefore be used as an index into the parts.
        auto pos = std::lower_bound(body->parts.begin(), body->parts.end(), &e,
                                    [](const ColliderEntry* a, const ColliderEntry* b) { return a->order < b->order; });
        body->parts.insert(pos, &e);
        body->dirty = true;
    } else if (placement == Placement::Static || placement == Placement::Trigger) {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.object->setWorldTransform(e.world);
        e.object->setUserPointer(&e);
        e.object->setUserIndex(static_cast<int>(OwnerKind::Collider));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (placement == Placement::Trigger) {
            // Contacts with a trigger are found and reported, but the solver does not push
            // anything apart for them.
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            // Bullet skips a pair when neither side is active, so a trigger stays active to be
            // tested against sleeping bodies too.
            e.object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            // Fixed colliders get their bounds from us when they move, not in every step.
            e.object->setActivationState(ISLAND_SLEEPING);
            // Each newly placed fixed collider pushes the rebuild further back, so loading many of
            // them leads to one rebuild after the last.
            fixedTreeDue = steps + kFixedSettleSteps;
        }
        e.object->setCollisionFlags(flags);
        AddObject(*e.object);
    }
}

// Makes the compound, centre of mass and inertia anew and puts the body back into the world. Place
// and speed are carried over, so adding a part in flight does not stop it.
void PhysicsSystem::Impl::RebuildBody(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    Vector3 v = rb.pending().velocity, w = rb.pending().angularVelocity;
    // Keep where the body is: from the simulation when it is in it, else from the transform.
    Vector3 pos = b.pos;
    Quaternion rot = b.rot;
    if (b.inWorld) {
        // A kinematic body's velocity is only what its moves implied; game code sets the one
        // it leaves kinematic with.
        if (!b.kinematic) {
            v = FromBt(b.body->getLinearVelocity());
            w = FromBt(b.body->getAngularVelocity());
        }
        const btTransform& t = b.body->getWorldTransform();
        rot = FromBt(t.getRotation());
        // Bullet's origin is the centre of mass, the transform's is not. With a centre of (0,1,0),
        // no rotation and Bullet at (0,5,0), the object is at (0,4,0). This uses the old centre,
        // so it must come before the new one is worked out.
        pos = FromBt(t.getOrigin()) - rot * b.com;
        RemoveBodyFromWorld(b);
    }
    // Bullet takes a mass of zero as immovable, so a moving body gets at least a tiny one.
    b.mass = std::max(rb.mass, 1e-7f);
    b.kinematic = rb.isKinematic;
    b.layer = b.object->layer;
    b.sleepThreshold = rb.sleepThreshold;

    if (rb.pending().centerOfMassSet) {
        b.com = rb.pending().centerOfMass;
    } else {
        // Volume-weighted centre of the parts.
        Vector3 sum;
        float volume = 0;
        // A part of volume 1 at x = 0 and one of volume 3 at x = 4 put the centre at x = 3.
        for (ColliderEntry* p : b.parts) {
            float vol = p->collider->VolumeAt(p->pose);
            Vector3 center = FromBt(p->partLocal.getOrigin());
            // A mesh's local origin says nothing about where its volume is, so its centre is taken
            // in world space and turned back into the body's frame.
            if (p->collider->shape() == Collider::Shape::Mesh) {
                Vector3 worldCenter = p->collider->CenterAt(p->pose);
                center = Quaternion::Inverse(b.rot) * (worldCenter - b.pos);
            }
            sum += center * vol;
            volume += vol;
        }
        b.com = volume > 0 ? sum / volume : Vector3::zero();
    }

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
    for (ColliderEntry* p : b.parts) {
        btTransform t = p->partLocal;
        // Children are shifted so that the centre of mass lies at the compound's origin, where
        // Bullet expects it.
        t.setOrigin(t.getOrigin() - ToBt(b.com));
        compound->addChildShape(t, p->shape.get());
    }
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    btCollisionShape* shape = b.parts.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : compound.get();
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // There is no shape to derive inertia from, so the mass is used for each axis and torque
        // can still turn the body.
        if (b.parts.empty())
            inertia = btVector3(1, 1, 1) * b.mass;
        else
            compound->calculateLocalInertia(b.mass, inertia);
    }
    float m = b.kinematic ? 0 : b.mass;
    btTransform target(ToBt(rot), ToBt(pos + rot * b.com));
    // Set before the body is built, as Bullet reads the starting pose from the motion state in the
    // constructor.
    b.motion.pose = target;
    if (!b.body) {
        // Kinematic bodies get a motion state, from which Bullet reads where they should be. The
        // others have none, and WriteBack reads them directly.
        btRigidBody::btRigidBodyConstructionInfo ci(m, b.kinematic ? &b.motion : nullptr, shape, inertia);
        ci.m_linearDamping = 0;
        ci.m_angularDamping = 0;
        b.body = std::make_unique<btRigidBody>(ci);
    } else {
        b.body->setMotionState(b.kinematic ? &b.motion : nullptr);
        b.body->setCollisionShape(shape);
        b.body->setMassProps(m, inertia);
    }
    b.compound = std::move(compound);  // the old one is no longer referenced
    int flags =
        b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    // Has to be set before addRigidBody, which would otherwise overwrite the body's own gravity
    // with the world's.
    b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    // Drag is applied by ApplyDragAndForces, so Bullet's own damping stays off.
    b.body->setDamping(0, 0);
    // The threshold is kinetic energy per unit of mass, so the speed is sqrt(2E): 0.005 gives 0.1.
    // The same number serves for turning.
    float sleepSpeed = b.sleepThreshold > 0 ? std::sqrt(2 * b.sleepThreshold) : 0;
    b.body->setSleepingThresholds(sleepSpeed, sleepSpeed);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(static_cast<int>(OwnerKind::Body));
    b.body->setCenterOfMassTransform(target);
    b.body->updateInertiaTensor();
    b.body->setGravity(rb.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    world->addRigidBody(b.body.get(), 1, -1);
    b.inWorld = true;
    UpdateActivation(b);
    if (!b.kinematic) b.body->activate(true);
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(v));
        b.body->setAngularVelocity(ToBt(w));
    } else {
        // Old speeds are dropped here, so a body that stops being kinematic later starts with what
        // game code has set since.
        rb.pending().velocity = rb.pending().angularVelocity = Vector3::zero();
    }
    // This is where the simulation has the body, which may differ from the transform. If game code
    // moved the transform, Sync sees the difference right after this and makes the jump.
    b.lastPos = pos;
    b.lastRot = rot;
    b.hasLast = true;
    b.dirty = false;
    b.partsMoved = false;
}

void PhysicsSystem::Impl::UpdateActivation(BodyEntry& b) {
    if (!b.inWorld) return;
    // A kinematic body is moved from outside, a wheel needs its body awake, and a threshold of
    // zero or less means no sleeping.
    bool neverSleep = b.kinematic || b.wheels > 0 || b.sleepThreshold <= 0;
    int state = b.body->getActivationState();
    // Bullet's plain setter refuses to leave the state that disables sleeping, so the forced one
    // is used.
    if (neverSleep && state != DISABLE_DEACTIVATION)
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    else if (!neverSleep && state == DISABLE_DEACTIVATION)
        b.body->forceActivationState(ACTIVE_TAG);
}

// The pose of a part in its body's frame, from the local transforms between them, so that it
// does not wobble with rounding while the body moves.
static btTransform PartLocal(const Collider& c, const BodyEntry& body) {
    // Climbs from the collider to the body's object, applying each local scale, rotation and
    // position in turn. A collider on the body's own object skips the loop and keeps no rotation.
    Vector3 p = ShapeCenter(c);
    Quaternion q = Quaternion::identity();
    const Transform* t = &c.transform();
    for (; t && &t->gameObject() != body.object; t = t->parent()) {
        p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
        q = t->localRotation() * q;
    }
    // The body's scale comes last, since Bullet poses carry none: a child at (1,0,0) below a body
    // scaled by 2 ends up at (2,0,0).
    p = Vector3::Scale(body.object->transform().lossyScale(), p);
    return btTransform(ToBt(q), ToBt(p));
}

// The flag keeps an entry from being queued twice, however many of its parents changed.
void PhysicsSystem::Impl::Queue(ColliderEntry& e) {
    if (e.queued) return;
    e.queued = true;
    queue.push_back(&e);
}

// Queues the colliders at and below a transform, with an explicit stack so that deep hierarchies
// do not recurse. The stack is a kept buffer, so walks reuse its memory.
void PhysicsSystem::Impl::QueueTree(const Transform& top) {
    std::vector<const Transform*>& stack = treeWalk;
    stack.assign(1, &top);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (auto it = collidersOn.find(t); it != collidersOn.end())
            for (ColliderEntry* e : it->second) Queue(*e);
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
}

// Must run before an entry is freed, as both the list by transform and the queue hold plain
// pointers to it. The transform serves merely as a key here.
void PhysicsSystem::Impl::Unlist(ColliderEntry& e) {
    if (auto it = collidersOn.find(e.transform); it != collidersOn.end()) {
        std::erase(it->second, &e);
        if (it->second.empty()) collidersOn.erase(it);
    }
    if (e.queued) std::erase(queue, &e);
    e.queued = false;
}

// Works out where the collider belongs now and does the least that gets it there: a full
// replacement, a shifted part, a new pose, or nothing.
void PhysicsSystem::Impl::SyncCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    ColliderPose pose = c.WorldPose();
    bool usable = c.UsableAt(pose);
    BodyEntry* body = FindBodyFor(c.transform());
    // Trigger is asked before body, so a trigger on a body stays an object of its own and does not
    // become solid.
    Placement want = !usable       ? Placement::None
                     : c.isTrigger ? Placement::Trigger
                     : body        ? Placement::Part
                                   : Placement::Static;
    bool convexMesh = c.shape() == Collider::Shape::Mesh && static_cast<const MeshCollider&>(c).convex;
    // Parts and triggers use the convex hull of a mesh. Bullet's triangle mesh shape is made for
    // fixed objects, so it is kept for those.
    bool hull = want == Placement::Part || want == Placement::Trigger || convexMesh;
    ShapeKey key = MakeKey(c, pose, hull);
    int layer = c.gameObject().layer;
    bool poseChanged = !e.hasShape || !Exactly(pose.position, e.pose.position) ||
                       !Exactly(pose.rotation, e.pose.rotation) || !Exactly(pose.scale, e.pose.scale);
    // Kept before the bounds are overwritten, so bodies at the place it leaves can be woken too.
    const Vector3 oldMin = e.aabbMin, oldMax = e.aabbMax;
    const bool wasStatic = e.placement == Placement::Static;
    e.pose = pose;
    Vector3 origin = pose.position + pose.rotation * Vector3::Scale(ShapeCenter(c), pose.scale);
    e.world = btTransform(ToBt(pose.rotation), ToBt(origin));
    btTransform previousLocal = e.partLocal;
    if (want == Placement::Part) e.partLocal = PartLocal(c, *body);
    if (usable && poseChanged) c.BoundsAt(pose, e.aabbMin, e.aabbMax);
    e.trigger = c.isTrigger;

    bool shapeStale = want != Placement::None && !(e.hasShape && key == e.key);
    // These are the changes that affect the compound, the shape or which pairs are allowed, so the
    // collider is taken out and placed again. A mere move does not get that far.
    bool moved = want != e.placement || body != e.body || shapeStale || layer != e.layer;
    e.layer = layer;
    if (moved) {
        RemoveFromWorld(e);
        if (shapeStale) {
            e.key = key;
            BuildShape(e, hull);
        }
        // The bounds can change without the pose, for example when a box is resized in place.
        if (usable && !poseChanged) c.BoundsAt(pose, e.aabbMin, e.aabbMax);
        if (want != Placement::None) PlaceCollider(e, want, body);
    } else if (want == Placement::Part) {
        // Just the child's pose differs, so Sync can shift it within the compound and spare the
        // rebuild.
        if (!(previousLocal == e.partLocal)) body->partsMoved = true;
    } else if (e.object && !(e.object->getWorldTransform() == e.world)) {
        e.object->setWorldTransform(e.world);
        // A fixed collider counts as asleep, so no step would refresh its bounds.
        world->updateSingleAabb(e.object.get());
        if (e.placement == Placement::Static) fixedTreeDue = steps + kFixedSettleSteps;
    }
    // Bodies asleep on or beside a fixed collider that moved wake up, where it was and is.
    if (wasStatic && (moved || poseChanged)) {
        WakeBodiesNear(oldMin, oldMax);
        WakeBodiesNear(e.aabbMin, e.aabbMax);
    }
    // Recorded last, as the state SameFields compares with in the next pass.
    e.fields = ReadFields(c, e.kind);
    const ColliderFields& f = e.fields;
    e.boxFieldsOrdered = !std::isnan(f.center.x) && !std::isnan(f.center.y) && !std::isnan(f.center.z) &&
                         !std::isnan(f.a) && !std::isnan(f.b) && !std::isnan(f.c);
}

void PhysicsSystem::Impl::Sync() {
    // EnsureSynced compares these two marks to tell whether the world is up to date.
    syncedFrame = Time::frameCount();
    syncedStep = steps;
    structureDirty = false;

    if (refilter) {
        // A changed layer matrix: every pair is judged again.
        refilter = false;
        // Rebuilding takes a body out and adds it again, and with it its cached pairs are dropped
        // and judged anew.
        for (BodyEntry* b : bodies) b->dirty = true;
        for (ColliderEntry* e : colliders)
            if (e->object) {
                world->removeCollisionObject(e->object.get());
                AddObject(*e->object);
            }
    }

    for (BodyEntry* b : bodies) {
        Rigidbody& rb = *b->rb;
        const Transform& t = rb.transform();
        // Poses are read before the colliders are synced, since a rebuild needs them for the
        // centre of a mesh part.
        b->pos = t.position();
        b->rot = t.rotation();
        if (!b->inWorld || b->object->layer != b->layer || rb.isKinematic != b->kinematic ||
            std::max(rb.mass, 1e-7f) != b->mass || rb.sleepThreshold != b->sleepThreshold)
            b->dirty = true;
        // Counted afresh from the wheels below, as they may have moved to another body.
        b->wheels = 0;
    }
    // A wheel on its body's object or right below it keeps that body without a search: only a
    // body joining or leaving (which syncs everything) could change it.
    for (auto& w : wheels) {
        const Transform& t = w->wheel->transform();
        const bool kept = !syncAll && w->body &&
                          (&t.gameObject() == w->body->object ||
                           (t.parent() && &t.parent()->gameObject() == w->body->object));
        if (!kept) w->body = FindBodyFor(t);
        if (w->body) ++w->body->wheels;
    }

    // What to sync: the colliders at and below each changed transform (a change whose parent
    // also changed is covered by the parent's walk), and those whose own fields were edited.
    if (syncAll) {
        syncAll = false;
        for (ColliderEntry* e : colliders) Queue(*e);
    } else {
        for (const Ref<Transform>& r : changedTransforms) {
            const Transform* t = r.get();
            if (!t) continue;
            bool covered = false;
            // If a car and its door both moved, the walk from the car reaches the door's
            // colliders, so the door needs none of its own.
            for (const Transform* up = t->parent(); up && !covered; up = up->parent()) covered = up->changed();
            if (!covered) QueueTree(*t);
        }
    }
    // Cleared after the loop above, which reads the flags of the parents.
    for (const Ref<Transform>& r : changedTransforms)
        if (Transform* t = r.get()) t->ClearChanged();
    changedTransforms.clear();
    // Field edits raise no transform change, so they are found by comparing every collider not
    // queued yet.
    for (ColliderEntry* e : colliders)
        if (!e->queued && !SameFields(*e)) Queue(*e);
    // In registration order, as a full pass would place them.
    std::sort(queue.begin(), queue.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->order < b->order; });
    for (ColliderEntry* e : queue) {
        e->queued = false;
        SyncCollider(*e);
    }
    queue.clear();

    // Comes after the colliders, because placing them is what marks a body as dirty or its parts
    // as moved.
    for (BodyEntry* b : bodies) {
        if (b->dirty) {
            RebuildBody(*b);
        } else if (b->partsMoved) {
            // Any part joining or leaving makes the body dirty, so here the child numbers still
            // match the parts.
            for (int k = 0; k < static_cast<int>(b->parts.size()); ++k) {
                btTransform t = b->parts[k]->partLocal;
                t.setOrigin(t.getOrigin() - ToBt(b->com));
                b->compound->updateChildTransform(k, t, false);
            }
            b->compound->recalculateLocalAabb();
            b->partsMoved = false;
            b->body->activate(true);
        }
        UpdateActivation(*b);
        Rigidbody& rb = *b->rb;
        btTransform target(ToBt(b->rot), ToBt(b->pos + b->rot * b->com));
        // Gets a goal, not a jump: Bullet moves it there in the step and derives its velocity from
        // the way, so it pushes what it touches.
        if (b->kinematic) {
            b->motion.pose = target;
        } else if (!b->hasLast || !Exactly(b->pos, b->lastPos) || !Exactly(b->rot, b->lastRot)) {
            // Game code moved the transform: the body jumps there, keeping its velocity.
            b->body->setCenterOfMassTransform(target);
            b->body->activate(true);
            b->lastPos = b->pos;
            b->lastRot = b->rot;
            b->hasLast = true;
        }
        b->body->setGravity(rb.useGravity && !b->kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
        // A sleeping body's bounds are not refreshed by the step, yet rays must find it where it
        // is now.
        world->updateSingleAabb(b->body.get());
    }
    // All bodies have their new compounds by now, so nothing points at the old shapes any more.
    graveyard.clear();
    graveyardMeshes.clear();
}

// Does nothing inside a step, where the poses are half done. Handlers run after the step has
// ended, so their queries do sync.
void PhysicsSystem::Impl::EnsureSynced() {
    if (inStep) return;
    if (structureDirty || syncedFrame != Time::frameCount() || syncedStep != steps) Sync();
}

void PhysicsSystem::Impl::Step(float dt) {
    inStep = true;
    Sync();
    ApplyDragAndForces(dt);
    StepWheels(dt);
    // With zero substeps Bullet takes one step of exactly dt, without splitting or interpolating.
    world->stepSimulation(dt, 0, dt);
    // Raised before the reports, which stamp each pair with this number and treat a pair with an
    // older stamp as ended.
    ++steps;
    // Runs once the last placed collider has had time to settle, and again at each multiple of 100
    // steps.
    if (steps == fixedTreeDue || (fixedTreeDue >= 0 && steps % kFixedTreeRebuildSteps == 0)) RebuildFixedTree();
    WriteBack();
    // Ended before the handlers are called, so that they can cast rays and change the world.
    inStep = false;
    ReportPairs();
}

// The broad phase's tree of fixed (and sleeping) objects, rebuilt by inserting the largest
// first. Filled in whatever order objects settled, a ground that covers the level sinks deep
// below the small things, and every ray and moving body then walks the whole path down to it;
// inserted first it stays next to the root, with the small things in a subtree of their own.
void PhysicsSystem::Impl::RebuildFixedTree() {
    // Bullet keeps two trees, the first for moving objects and the second for fixed ones.
    btDbvt& tree = static_cast<btDbvtBroadphase&>(*broadphase).m_sets[1];
    std::vector<btDbvtProxy*> proxies;
    proxies.reserve(static_cast<size_t>(tree.m_leaves));
    std::vector<const btDbvtNode*> stack;
    if (tree.m_root) stack.push_back(tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isinternal()) {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        } else {
            proxies.push_back(static_cast<btDbvtProxy*>(n->data));
        }
    }
    // By size class, largest first; within a class in a scattered order, since things inserted
    // one beside the next would chain.
    // The keys are worked out once per proxy, not in every comparison.
    struct Keyed {
        btDbvtProxy* proxy;
        int sizeClass;
        uint32_t scatter;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(proxies.size());
    for (btDbvtProxy* p : proxies) {
        btVector3 d = p->m_aabbMax - p->m_aabbMin;
        // The class is the power of two of the summed sides: a ground of 200 by 1 by 200 gives 401
        // and class 8, a unit crate gives 3 and class 1. The lower bound avoids the logarithm of
        // zero.
        keyed.push_back({p, std::ilogb(std::max(d.x() + d.y() + d.z(), 1e-6f)),
                         static_cast<uint32_t>(p->m_uniqueId) * 2654435761u});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.sizeClass != b.sizeClass) return a.sizeClass > b.sizeClass;
        // Unique ids settle a tie, so the same objects give the same tree each time.
        return a.scatter != b.scatter ? a.scatter < b.scatter : a.proxy->m_uniqueId < b.proxy->m_uniqueId;
    });
    // The tree is emptied before anything goes back in; otherwise the largest would be inserted
    // among the old nodes and not near the root. Each proxy then gets its new leaf, which Bullet
    // uses to find it later.
    for (const Keyed& k : keyed) tree.remove(k.proxy->leaf);
    for (const Keyed& k : keyed)
        k.proxy->leaf = tree.insert(btDbvtVolume::FromMM(k.proxy->m_aabbMin, k.proxy->m_aabbMax), k.proxy);
    // The broad phase would now re-insert one fixed leaf a step, once for every leaf, which over
    // a few hundred steps undoes the order above and lets every ray walk deeper again.
    static_cast<btDbvtBroadphase&>(*broadphase).m_fixedleft = 0;
}

// Runs between Sync and the Bullet step, and uses up the forces gathered on each body since the
// last one.
void PhysicsSystem::Impl::ApplyDragAndForces(float dt) {
    for (BodyEntry* b : bodies) {
        if (!b->inWorld || b->kinematic) continue;
        Rigidbody& rb = *b->rb;
        auto& pending = rb.pending();
        btRigidBody& body = *b->body;
        bool pushed = pending.force.sqrMagnitude() > 0 || pending.torque.sqrMagnitude() > 0;
        // Woken first, as a sleeping body skips the block below and its push would be lost.
        if (pushed) body.activate(true);
        if (body.isActive()) {
            // Drag 0.5 at a step of 0.02 keeps 0.99 of the speed. The clamp stops strong drag at
            // zero instead of reversing the motion.
            btVector3 v = body.getLinearVelocity() * std::max(0.0f, 1 - rb.drag * dt);
            btVector3 w = body.getAngularVelocity() * std::max(0.0f, 1 - rb.angularDrag * dt);
            float maxW = std::max(0.0f, rb.maxAngularVelocity);
            // Only a length above a limit of at least zero gets here, so a zero vector is never
            // normalized.
            if (w.length() > maxW) w = w.normalized() * maxW;
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
            if (pushed) {
                body.applyCentralForce(ToBt(pending.force));
                body.applyTorque(ToBt(pending.torque));
            }
        }
        // Cleared for sleeping bodies too: a force counts for one step.
        pending.force = Vector3::zero();
        pending.torque = Vector3::zero();
        // Contact reports use this as the speed before the impact, since the solver has changed
        // the real one by the time they run.
        b->preVelocity = FromBt(body.getLinearVelocity());
    }
    // Added anew in each step, as Bullet clears the forces after stepping. The relative parts are
    // turned by the rotation Sync has just read.
    for (ConstantForce* f : forces) {
        auto it = bodyByObject.find(&f->gameObject());
        if (it == bodyByObject.end() || !it->second->inWorld || it->second->kinematic) continue;
        btRigidBody& body = *it->second->body;
        Quaternion r = it->second->rot;
        body.applyCentralForce(ToBt(f->force + r * f->relativeForce));
        body.applyTorque(ToBt(f->torque + r * f->relativeTorque));
        // A constant force keeps its body awake for as long as it is registered.
        body.activate(true);
    }
}

// Copies the result to the transforms of active bodies. Sleeping ones have not moved, and leaving
// them alone avoids marking their colliders as changed.
void PhysicsSystem::Impl::WriteBack() {
    for (BodyEntry* b : bodies) {
        if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
        const btTransform& t = b->body->getWorldTransform();
        Quaternion r = FromBt(t.getRotation());
        // Goes from the centre of mass, Bullet's origin, back to the object's own origin.
        Vector3 p = FromBt(t.getOrigin()) - r * b->com;
        Transform& tr = b->rb->transform();
        tr.SetPositionAndRotation(p, r);
        // Read back rather than taken from p and r, since the transform may round them on the way
        // through its parent. Sync compares exactly and would take the difference for a move by
        // game code.
        b->lastPos = tr.position();
        b->lastRot = tr.rotation();
        b->hasLast = true;
    }
}

}  // namespace engine
