// Ray queries. The broad phase picks the candidates by their bounds as the last sync left them,
// then each collider's own exact ray test decides (rays that start inside a collider miss it).
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Bullet objects whose bounds the ray passes through, in the broad phase's order.
struct RayCandidates : btBroadphaseRayCallback {
    // The list is the caller's buffer, emptied here, so one ray after another can fill the same
    // memory without allocating again.
    explicit RayCandidates(std::vector<const btCollisionObject*>& list) : found(list) { found.clear(); }
    std::vector<const btCollisionObject*>& found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};
}  // namespace

// Has two modes. With a null list the nearest hit goes to the hit pointer, which must then be set;
// with a list every hit is appended to it and the hit pointer is left alone. No sync happens here,
// so the callers do that first.
bool PhysicsSystem::Impl::RaycastCached(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers,
                                        RaycastHit* hit, const BodyEntry* ignoreBody,
                                        std::vector<RaycastHit>* all) const {
    // Refuses directions shorter than about 0.71, a zero vector among them. The distance test is
    // written as a negation so that a NaN is refused along with negative values.
    if (ray.direction.sqrMagnitude() < 0.5f || !(maxDistance >= 0)) return false;
    // The broad phase needs an end point; a million units stands for "no limit".
    // The exact tests below hold the limit; the broad phase looks a little further.
    const float reach = std::min(maxDistance, 1e6f) * 1.0001f + 0.01f;
    const btVector3 from = ToBt(ray.origin), dir = ToBt(ray.direction);
    RayCandidates candidates(rayCandidates);
    for (int i = 0; i < 3; ++i) {
        // An axis the ray does not move along gets Bullet's large number instead of a division by
        // zero. The signs tell the box test which side of the bounds comes first on that axis.
        candidates.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        candidates.m_signs[i] = candidates.m_rayDirectionInverse[i] < 0;
    }
    // For a limit of 100 this is about 100.02, and an infinite limit becomes about 1,000,100.
    candidates.m_lambda_max = reach;
    broadphase->rayTest(from, from + dir * reach, candidates);

    // Shrinks with each nearer hit, so later colliders are tested over the remaining distance
    // only.
    float best = maxDistance;
    bool found = false;
    auto test = [&](const ColliderEntry* e) {
        if (e->placement == Placement::None) return;
        if (ignoreBody && e->body == ignoreBody) return;
        // Layer and trigger flag as they are now, not as the last sync saw them.
        const Collider& c = *e->collider;
        if (c.isTrigger && !hitTriggers) return;
        // The layer is cut to 0..31 to keep the shift in range; layer 8, for one, needs the mask
        // bit 256.
        if ((layerMask & (1 << (c.gameObject().layer & 31))) == 0) return;
        // When collecting all hits the limit must not shrink, or hits behind the nearest one found
        // so far would be lost.
        float limit = all ? maxDistance : best;
        RaycastHit h;
        if (!c.RaycastAt(e->pose, ray, limit, h)) return;
        h.collider = e->ref;
        if (all) {
            all->push_back(h);
        } else if (!found || h.distance < best) {
            // The first hit is taken even at exactly the maximum distance, where a plain less-than
            // would drop it. Of two hits equally far, the one tested first stays.
            best = h.distance;
            *hit = h;
            found = true;
        }
    };
    for (const btCollisionObject* o : candidates.found) {
        if (!o->getUserPointer()) continue;
        if (o->getUserIndex() == static_cast<int>(OwnerKind::Body)) {
            auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
            // Skips the body's solid parts in one go. Triggers riding on it are Bullet objects of
            // their own, so the test above compares their body as well.
            if (b == ignoreBody) continue;
            for (const ColliderEntry* e : b->parts) test(e);
        } else {
            test(static_cast<const ColliderEntry*>(o->getUserPointer()));
        }
    }
    if (all) {
        // Bullet hands candidates over in tree order, not by distance. A stable sort leaves
        // equally distant hits in the order they were found.
        std::stable_sort(all->begin(), all->end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return !all->empty();
    }
    return found;
}

// The hit may be null, in which case a local one takes the result. An ignored body that has no
// entry in this world simply excludes nothing.
bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit,
                            const Rigidbody* ignoreBody) {
    impl_->EnsureSynced();
    const BodyEntry* ignore = nullptr;
    if (ignoreBody) {
        auto it = impl_->bodyIndex.find(ignoreBody);
        if (it != impl_->bodyIndex.end()) ignore = it->second.get();
    }
    RaycastHit local;
    return impl_->RaycastCached(ray, maxDistance, layerMask, hitTriggers, hit ? hit : &local, ignore, nullptr);
}

// Returns the hits nearest first, or an empty list when the ray meets nothing or is refused.
std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    impl_->EnsureSynced();
    std::vector<RaycastHit> out;
    impl_->RaycastCached(ray, maxDistance, layerMask, hitTriggers, nullptr, nullptr, &out);
    return out;
}

// ---- the static facade -------------------------------------------------------------------------

namespace {
// Every call of the facade comes through here, so using it without a running world throws instead
// of following a null pointer.
PhysicsSystem& Sys() {
    PhysicsSystem* s = PhysicsSystem::Find();
    if (!s) throw std::logic_error("no physics world is running");
    return *s;
}
// The global switch is read at the time of the query, so changing it affects the next ray that
// asks for UseGlobal and leaves explicit choices alone.
bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? Sys().queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}
}  // namespace

Vector3 Physics::gravity() { return Sys().gravity(); }
void Physics::SetGravity(Vector3 g) { Sys().SetGravity(g); }
bool Physics::queriesHitTriggers() { return Sys().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { Sys().queriesHitTriggers = value; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Sys().Raycast(Ray(origin, direction), maxDistance, layerMask, HitTriggers(q), nullptr);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return Sys().Raycast(Ray(origin, direction), maxDistance, layerMask, HitTriggers(q), &hit);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Sys().Raycast(ray, maxDistance, layerMask, HitTriggers(q), &hit);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Sys().Raycast(ray, maxDistance, layerMask, HitTriggers(q), nullptr);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    return Sys().RaycastAll(ray, maxDistance, layerMask, HitTriggers(q));
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Sys().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Sys().GetIgnoreLayerCollision(a, b); }
// Syncs without asking whether it is due, unlike the rays, which go through EnsureSynced.
void Physics::SyncTransforms() { Sys().Sync(); }

}  // namespace engine
