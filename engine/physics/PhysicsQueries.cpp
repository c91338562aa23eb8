// Ray queries. Candidates are picked by their bounds from the last sync, then each collider's
// own exact ray test decides (rays that start inside a collider do not hit it).
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool RayHitsBox(const Ray& ray, Vector3 invDir, Vector3 mn, Vector3 mx, float maxT) {
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        if (d == 0) {
            if (o < mn[i] || o > mx[i]) return false;
            continue;
        }
        float a = (mn[i] - o) * invDir[i], b = (mx[i] - o) * invDir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}
}  // namespace

bool PhysicsSystem::Impl::RaycastCached(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers,
                                        RaycastHit* hit, const BodyEntry* ignoreBody,
                                        std::vector<RaycastHit>* all) const {
    if (ray.direction.sqrMagnitude() < 0.5f || !(maxDistance >= 0)) return false;
    Vector3 invDir(ray.direction.x != 0 ? 1 / ray.direction.x : 0, ray.direction.y != 0 ? 1 / ray.direction.y : 0,
                   ray.direction.z != 0 ? 1 / ray.direction.z : 0);
    float best = maxDistance;
    bool found = false;
    for (const ColliderEntry* e : colliders) {
        if (e->placement == Placement::None) continue;
        // Layer and trigger flag as they are now, not as the last sync saw them.
        const Collider& c = *e->collider;
        if ((layerMask & (1 << (c.gameObject().layer & 31))) == 0) continue;
        if (c.isTrigger && !hitTriggers) continue;
        if (ignoreBody && e->body == ignoreBody) continue;
        float limit = all ? maxDistance : best;
        if (!RayHitsBox(ray, invDir, e->aabbMin, e->aabbMax, limit)) continue;
        RaycastHit h;
        if (!e->collider->RaycastAt(e->pose, ray, limit, h)) continue;
        h.collider = e->ref;
        if (all) {
            all->push_back(h);
        } else if (!found || h.distance < best) {
            best = h.distance;
            *hit = h;
            found = true;
        }
    }
    if (all) {
        std::stable_sort(all->begin(), all->end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return !all->empty();
    }
    return found;
}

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

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    impl_->EnsureSynced();
    std::vector<RaycastHit> out;
    impl_->RaycastCached(ray, maxDistance, layerMask, hitTriggers, nullptr, nullptr, &out);
    return out;
}

// ---- the static facade -------------------------------------------------------------------------

namespace {
PhysicsSystem& Sys() {
    PhysicsSystem* s = PhysicsSystem::Find();
    if (!s) throw std::logic_error("no physics world is running");
    return *s;
}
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
void Physics::SyncTransforms() { Sys().Sync(); }

}  // namespace engine
