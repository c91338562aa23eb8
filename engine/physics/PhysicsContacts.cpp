// Trigger and contact reports: which collider pairs touch after a step, compared with the step
// before, delivered as enter, stay and exit to the components of both sides.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Colliders closer than this count as touching (the solver keeps them a hair apart).
constexpr float kContactOffset = 0.01f;

struct SideInfo {
    int kind = 0;  // 0 moving body, 1 kinematic body, 2 fixed collider, 3 trigger
    const BodyEntry* owner = nullptr;
    int layer = 0;
};

SideInfo Describe(const btCollisionObject* o) {
    SideInfo s;
    if (o->getUserIndex() == static_cast<int>(OwnerKind::Body)) {
        auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        s.kind = b->kinematic ? 1 : 0;
        s.owner = b;
        s.layer = b->layer;
    } else {
        auto* c = static_cast<const ColliderEntry*>(o->getUserPointer());
        s.kind = c->placement == Placement::Trigger ? 3 : 2;
        s.owner = c->body;
        s.layer = c->layer;
    }
    return s;
}

// Components that hear about a collider: those on its object and on its body's object.
void Deliver(Collider& side, const std::function<void(Component&)>& call) {
    std::vector<Ref<Component>> receivers;
    auto take = [&](SceneObject& o) {
        for (auto& c : o.components()) receivers.emplace_back(c.get());
    };
    take(side.gameObject());
    if (Ref<Rigidbody> rb = side.attachedRigidbody(); rb && &rb->gameObject() != &side.gameObject())
        take(rb->gameObject());
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || c->IsDestroying() || !c->gameObject().activeInHierarchy()) continue;
        call(*c);
    }
}

// Whether a stay report to this side would reach a component with a stay handler.
bool HearsStay(Collider& side, bool trigger) {
    auto any = [&](SceneObject& o) {
        for (auto& c : o.components())
            if (HasStayHandler(*c, trigger)) return true;
        return false;
    };
    if (any(side.gameObject())) return true;
    // The attached body as attachedRigidbody finds it, without making a handle for each ask.
    const Rigidbody* rb = Rigidbody::Above(side.transform());
    return rb && &rb->gameObject() != &side.gameObject() && any(rb->gameObject());
}

// How fast a collider's body moved into the step (a kinematic body: as fast as its moves go).
Vector3 VelocityBeforeStep(const Collider& c) {
    Ref<Rigidbody> rb = c.attachedRigidbody();
    if (!rb) return Vector3::zero();
    auto* e = static_cast<const BodyEntry*>(rb->physicsEntry);
    if (!e || !e->inWorld) return rb->velocity();
    return e->kinematic ? FromBt(e->body->getLinearVelocity()) : e->preVelocity;
}

Collision MakeCollision(Collider& self, Collider& other, std::vector<ContactPoint> contacts, Vector3 impulse) {
    Collision col;
    col.collider = Ref<Collider>(&other);
    col.rigidbody = other.attachedRigidbody();
    col.gameObject =
        col.rigidbody ? Ref<SceneObject>(&col.rigidbody->gameObject()) : Ref<SceneObject>(&other.gameObject());
    col.transform = &col.gameObject->transform();
    col.relativeVelocity = VelocityBeforeStep(other) - VelocityBeforeStep(self);
    col.impulse = impulse;
    col.contacts = std::move(contacts);
    return col;
}
}  // namespace

bool PhysicsSystem::Impl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    if (!a || !b || !a->getUserPointer() || !b->getUserPointer()) return false;
    SideInfo x = Describe(a), y = Describe(b);
    if (x.owner && x.owner == y.owner) return false;  // parts and triggers of one body
    if (!LayersMeet(x.layer, y.layer)) return false;
    if (x.kind == 0 || y.kind == 0) return true;
    if (x.kind == 3 && y.kind == 3) return x.owner || y.owner;
    if (x.kind == 3) return y.kind == 1 || x.owner;
    if (y.kind == 3) return x.kind == 1 || y.owner;
    return false;  // kinematic or fixed against kinematic or fixed
}

ColliderEntry* PhysicsSystem::Impl::ColliderAt(const btCollisionObject* o, int index) const {
    if (!o || !o->getUserPointer()) return nullptr;
    if (o->getUserIndex() == static_cast<int>(OwnerKind::Body)) {
        auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        if (b->parts.empty()) return nullptr;
        if (index < 0 || index >= static_cast<int>(b->parts.size())) index = 0;
        return b->parts[static_cast<size_t>(index)];
    }
    return static_cast<ColliderEntry*>(o->getUserPointer());
}

void PhysicsSystem::Impl::ApplyMaterials() {
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        // Neither side moves by the solver (a trigger's pairs, mostly): the pair is never
        // solved and there is no one to wake, so its points' materials are never read.
        if (m->getBody0()->isStaticOrKinematicObject() && m->getBody1()->isStaticOrKinematicObject()) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            btManifoldPoint& pt = m->getContactPoint(j);
            ColliderEntry* a = ColliderAt(m->getBody0(), pt.m_index0);
            ColliderEntry* b = ColliderAt(m->getBody1(), pt.m_index1);
            if (!a || !b) continue;
            const PhysicMaterial& ma = a->collider->material;
            const PhysicMaterial& mb = b->collider->material;
            const float friction = std::max(0.0f, (ma.dynamicFriction + mb.dynamicFriction) * 0.5f);
            // A friction written while the pair rests wakes it, so a piece held by it can slide.
            if (friction != pt.m_combinedFriction)
                for (const btCollisionObject* o : {m->getBody0(), m->getBody1()})
                    if (!o->isStaticOrKinematicObject() && !o->isActive())
                        const_cast<btCollisionObject*>(o)->activate(true);
            pt.m_combinedFriction = friction;
            pt.m_combinedRestitution = std::clamp((ma.bounciness + mb.bounciness) * 0.5f, 0.0f, 1.0f);
        }
    }
}

std::vector<std::pair<PairKey, FoundPair>> PhysicsSystem::Impl::CollectPairs() const {
    // Every touching point in the order found, in runs of one pair (a manifold's points mostly
    // share one), then the runs by pair: what a map by key filled point by point would hold,
    // without a tree node per pair and a tree search per point.
    touches.clear();
    touchRuns.clear();
    auto addTouch = [&](ColliderEntry* a, ColliderEntry* b, const btManifoldPoint& pt, bool swapped, bool trigger) {
        const PairKey key{a->id, b->id, trigger};
        const auto at = static_cast<uint32_t>(touches.size());
        touches.push_back({a, b, &pt, swapped});
        if (!touchRuns.empty() && !(touchRuns.back().key < key) && !(key < touchRuns.back().key))
            ++touchRuns.back().count;
        else
            touchRuns.push_back({key, at, 1});
    };
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        // Between two objects of one collider each (a trigger and a fixed collider, or two
        // triggers) every point is of the same pair, and a trigger pair needs only one touching
        // point: the first is taken, as the rest would add nothing to what is reported.
        const int collider = static_cast<int>(OwnerKind::Collider);
        const bool onePair = m->getBody0()->getUserIndex() == collider && m->getBody1()->getUserIndex() == collider;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderEntry* c0 = ColliderAt(m->getBody0(), pt.m_index0);
            ColliderEntry* c1 = ColliderAt(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || c0->placement == Placement::None || c1->placement == Placement::None)
                continue;
            bool trigger = c0->placement == Placement::Trigger || c1->placement == Placement::Trigger;
            if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            if (!LayersMeet(c0->layer, c1->layer)) continue;
            const bool swapped = c0->id > c1->id;
            addTouch(swapped ? c1 : c0, swapped ? c0 : c1, pt, swapped, trigger);
            if (trigger && onePair) break;
        }
    }
    // By pair, and a pair's runs in the order found, so its points and impulse sum come in that order.
    std::sort(touchRuns.begin(), touchRuns.end(), [](const TouchRun& x, const TouchRun& y) {
        if (x.key < y.key) return true;
        if (y.key < x.key) return false;
        return x.first < y.first;
    });
    std::vector<std::pair<PairKey, FoundPair>> found;
    found.reserve(touchRuns.size());
    for (const TouchRun& run : touchRuns) {
        if (found.empty() || found.back().first < run.key) found.emplace_back(run.key, FoundPair{});
        FoundPair& f = found.back().second;
        for (uint32_t k = run.first; k < run.first + run.count; ++k) {
            const Touch& t = touches[k];
            f.a = t.a;
            f.b = t.b;
            f.trigger = run.key.trigger;
            if (run.key.trigger) continue;
            const btManifoldPoint& pt = *t.point;
            // Normal on body 1 points from it to body 0; seen from a it points from b to a.
            Vector3 normal = FromBt(pt.m_normalWorldOnB) * (t.swapped ? -1.0f : 1.0f);
            ContactPoint cp;
            cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            cp.normal = normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = t.a->ref;
            cp.otherCollider = t.b->ref;
            f.pointsA.push_back(cp);
            f.impulseOnA += normal * pt.getAppliedImpulse();
        }
    }
    return found;
}

void PhysicsSystem::Impl::ReportPairs() {
    struct Report {
        ContactPhase phase;
        PairKey key;
        Ref<Collider> a, b;
        std::vector<ContactPoint> points;
        Vector3 impulse;
    };
    std::vector<Report> triggerReports, contactReports, triggerExits, contactExits;
    auto found = CollectPairs();
    for (auto& [key, f] : found) {
        auto it = pairs.find(key);
        ContactPhase phase = ContactPhase::Stay;
        if (it == pairs.end()) {
            pairs.emplace(key, PairState{f.a->ref, f.b->ref, static_cast<uint64_t>(steps)});
            phase = ContactPhase::Enter;
        } else {
            it->second.seenStep = static_cast<uint64_t>(steps);
        }
        (key.trigger ? triggerReports : contactReports)
            .push_back({phase, key, f.a->ref, f.b->ref, std::move(f.pointsA), f.impulseOnA});
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.seenStep != static_cast<uint64_t>(steps)) {
            (it->first.trigger ? triggerExits : contactExits)
                .push_back({ContactPhase::Exit, it->first, it->second.a, it->second.b, {}, {}});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }

    auto send = [&](Report& r) {
        Collider* a = r.a.get();
        Collider* b = r.b.get();
        if (!a || !b) return;
        // A callback earlier in this step may have ended the pair already.
        if (r.phase != ContactPhase::Exit && !pairs.count(r.key)) return;
        // Stays come every step for every touching pair; most sides have no one to hear them.
        // B is asked after A has heard, as A's handler may change B's side.
        const bool stay = r.phase == ContactPhase::Stay;
        const bool toA = !stay || HearsStay(*a, r.key.trigger);
        auto toB = [&] { return !stay || (r.b && HearsStay(*r.b, r.key.trigger)); };
        if (stay && !toA && !toB()) return;
        if (r.key.trigger) {
            Ref<Collider> ra = r.a, rb = r.b;
            if (toA)
                Deliver(*a, [&](Component& c) {
                    if (rb) DispatchTrigger(c, r.phase, *rb);
                });
            if (ra && rb && toB())
                Deliver(*rb, [&](Component& c) {
                    if (ra) DispatchTrigger(c, r.phase, *ra);
                });
            return;
        }
        std::vector<ContactPoint> mirrored;
        for (const ContactPoint& p : r.points)
            mirrored.push_back({p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider});
        Collision forA = MakeCollision(*a, *b, r.points, r.impulse);
        Collision forB = MakeCollision(*b, *a, std::move(mirrored), -r.impulse);
        if (toA) Deliver(*a, [&](Component& c) { DispatchCollision(c, r.phase, forA); });
        if (r.b && toB()) Deliver(*r.b, [&](Component& c) { DispatchCollision(c, r.phase, forB); });
    };
    for (auto& r : triggerReports) send(r);
    for (auto& r : triggerExits) send(r);
    for (auto& r : contactReports) send(r);
    for (auto& r : contactExits) send(r);
}

void PhysicsSystem::Impl::ReportExit(Collider& a, Collider& b, bool trigger) {
    Ref<Collider> ra(&a), rb(&b);
    if (trigger) {
        Deliver(a, [&](Component& c) {
            if (rb) DispatchTrigger(c, ContactPhase::Exit, *rb);
        });
        if (ra && rb)
            Deliver(b, [&](Component& c) {
                if (ra) DispatchTrigger(c, ContactPhase::Exit, *ra);
            });
        return;
    }
    Collision forA = MakeCollision(a, b, {}, {});
    Collision forB = MakeCollision(b, a, {}, {});
    Deliver(a, [&](Component& c) { DispatchCollision(c, ContactPhase::Exit, forA); });
    if (ra && rb) Deliver(b, [&](Component& c) { DispatchCollision(c, ContactPhase::Exit, forB); });
}

}  // namespace engine
