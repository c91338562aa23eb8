// The raycast wheels: suspension, drive, brakes and side grip, as impulses on the wheel's body
// just before the simulation step.
//
// The suspension is an implicit spring and damper on the wheel's share of the body's mass
// (stable for any stiffness), preloaded with that share's weight so the wheel rests at its
// target position. Tyre grip is solved for all wheels together, a few passes of sequential
// impulses, each limited by friction times the wheel's load; a brake may stop the wheel's
// rolling but never push it back.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr int kGripPasses = 4;

struct WheelContact {
    WheelEntry* entry = nullptr;
    BodyEntry* body = nullptr;
    btRigidBody* ground = nullptr;  // a moving body under the wheel
    btVector3 point, forward, side;
    float radius = 0, load = 0, maxSide = 0, brakeLimit = 0;
    float sideImpulse = 0, brakeImpulse = 0, sideSlip = 0;
    float sideDenominator = 0, forwardDenominator = 0;  // impulse per unit of velocity change
    float extension = 0, sprung = 0;
    RaycastHit hit;
};

btVector3 PointVelocity(const btRigidBody& b, const btVector3& p) {
    return b.getVelocityInLocalPoint(p - b.getCenterOfMassPosition());
}

void Push(btRigidBody& b, const btVector3& impulse, const btVector3& at) {
    b.applyImpulse(impulse, at - b.getCenterOfMassPosition());
}

float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
}  // namespace

void PhysicsSystem::Impl::StepWheels(float dt) {
    if (wheels.empty()) return;
    // Kept from step to step so a step allocates nothing.
    static thread_local std::vector<WheelContact> contacts;
    contacts.clear();
    contacts.reserve(wheels.size());
    const float g = gravity.magnitude();
    const Vector3 down = gravity.normalized();

    for (auto& we : wheels) {
        WheelCollider& w = *we->wheel;
        BodyEntry* b = we->body;  // found by this step's sync
        float radius = std::max(1e-3f, w.radius);
        float travel = std::max(0.0f, w.suspensionDistance);
        WheelCollider::State st;
        st.extension = travel;
        st.sprungMass = b ? b->mass / static_cast<float>(std::max(1, b->wheels)) : 0;

        RaycastHit hit;
        bool grounded = false;
        Vector3 up, top, forward;
        if (b && b->inWorld && !b->kinematic) {
            const Transform& t = w.transform();
            const Quaternion rotation = t.rotation();  // once for up and forward
            up = rotation * Vector3::up();
            forward = rotation * Vector3::forward();
            top = t.TransformPoint(w.center);
            // The layers this wheel's layer meets.
            const int mask = static_cast<int>(~ignoreLayers[w.gameObject().layer & 31]);
            grounded = RaycastCached(Ray(top, -up), travel + radius, mask, false, &hit, b, nullptr);
        }
        if (!grounded) {
            // In the air the wheel spins up with the motor and down with brake and damping.
            float inertia = std::max(1e-3f, 0.5f * std::max(w.mass, 1e-3f) * radius * radius);
            we->omega += w.motorTorque / inertia * dt;
            float slow = (std::fabs(w.brakeTorque) + w.wheelDampingRate * std::fabs(we->omega)) / inertia * dt;
            we->omega = Mathf::MoveTowards(we->omega, 0.0f, slow);
            we->spin = WrapDegrees(we->spin + we->omega * Mathf::Rad2Deg * dt);
            st.rpm = we->omega * 60.0f / (2 * Mathf::PI);
            st.spinDegrees = we->spin;
            w.SetState(st);
            continue;
        }

        btRigidBody& body = *b->body;
        WheelContact c;
        c.entry = we.get();
        c.body = b;
        c.radius = radius;
        c.hit = hit;
        c.sprung = st.sprungMass;
        if (auto it = colliderIndex.find(hit.collider.get()); it != colliderIndex.end()) {
            BodyEntry* gb = it->second->placement == Placement::Part ? it->second->body : nullptr;
            if (gb && gb->inWorld && !gb->kinematic && gb != b) c.ground = gb->body.get();
        }
        btVector3 btUp = ToBt(up);
        btVector3 contact = ToBt(hit.point);
        c.point = contact + btUp * w.forceAppPointDistance;
        auto relativeVelocity = [&](const btVector3& p) {
            btVector3 v = PointVelocity(body, p);
            if (c.ground) v -= PointVelocity(*c.ground, ToBt(hit.point));
            return v;
        };

        // Suspension.
        float compression = travel + radius - hit.distance;
        float restCompression = Mathf::Clamp01(w.suspensionSpring.targetPosition) * travel;
        float k = std::max(0.0f, w.suspensionSpring.spring);
        float d = std::max(0.0f, w.suspensionSpring.damper);
        float m = std::max(1e-4f, c.sprung);
        float preload = m * g * std::max(0.0f, Vector3::Dot(up, -down));
        float vUp = relativeVelocity(ToBt(top)).dot(btUp);
        // The weight share is carried exactly; the spring and damper act on the rest around it.
        float vNext = (vUp + dt / m * k * (compression - restCompression)) / (1 + dt * (d + dt * k) / m);
        float lift = std::max(0.0f, preload * dt + m * (vNext - vUp));
        Push(body, btUp * lift, c.point);
        if (c.ground) Push(*c.ground, -btUp * lift, contact);
        c.load = lift;
        c.extension = Mathf::Clamp(hit.distance - radius, 0.0f, travel);

        // The tyre's frame on the ground: rolling direction turned by the steer angle.
        Vector3 n = hit.normal;
        Vector3 heading = Quaternion::AngleAxis(w.steerAngle, up) * forward;
        Vector3 f = (heading - n * Vector3::Dot(heading, n)).normalized();
        if (f == Vector3::zero()) f = heading;
        Vector3 s = Vector3::Cross(n, f).normalized();
        c.forward = ToBt(f);
        c.side = ToBt(s);
        float forwardGrip = std::max(0.0f, w.forwardFriction.extremumValue * w.forwardFriction.stiffness) * lift;
        c.maxSide = std::max(0.0f, w.sidewaysFriction.extremumValue * w.sidewaysFriction.stiffness) * lift;

        // Drive, within the grip.
        float drive = Mathf::Clamp(w.motorTorque / radius * dt, -forwardGrip, forwardGrip);
        if (drive != 0) {
            Push(body, c.forward * drive, c.point);
            if (c.ground) Push(*c.ground, -c.forward * drive, contact);
        }
        c.brakeLimit = std::min(std::fabs(w.brakeTorque) / radius * dt, std::max(0.0f, forwardGrip - std::fabs(drive)));
        c.sideSlip = relativeVelocity(c.point).dot(c.side);
        // The bodies' inertia and the contact do not change over the passes below.
        auto denominator = [&](const btVector3& dir) {
            float d = body.computeImpulseDenominator(c.point, dir);
            if (c.ground) d += c.ground->computeImpulseDenominator(contact, dir);
            return d;
        };
        c.sideDenominator = denominator(c.side);
        if (c.brakeLimit > 0) c.forwardDenominator = denominator(c.forward);
        contacts.push_back(c);
    }

    for (int pass = 0; pass < kGripPasses; ++pass) {
        for (WheelContact& c : contacts) {
            btRigidBody& body = *c.body->body;
            auto relative = [&]() {
                btVector3 v = PointVelocity(body, c.point);
                if (c.ground) v -= PointVelocity(*c.ground, ToBt(c.hit.point));
                return v;
            };
            auto solve = [&](const btVector3& dir, float denom, float limit, float& accumulated) {
                if (denom <= 0) return;
                float want = -relative().dot(dir) / denom;
                float next = Mathf::Clamp(accumulated + want, -limit, limit);
                float delta = next - accumulated;
                accumulated = next;
                if (delta == 0) return;
                Push(body, dir * delta, c.point);
                if (c.ground) Push(*c.ground, -dir * delta, ToBt(c.hit.point));
            };
            solve(c.side, c.sideDenominator, c.maxSide, c.sideImpulse);
            if (c.brakeLimit > 0) solve(c.forward, c.forwardDenominator, c.brakeLimit, c.brakeImpulse);
        }
    }

    for (WheelContact& c : contacts) {
        btRigidBody& body = *c.body->body;
        WheelEntry& we = *c.entry;
        btVector3 v = PointVelocity(body, c.point);
        if (c.ground) v -= PointVelocity(*c.ground, ToBt(c.hit.point));
        float rolling = v.dot(c.forward);
        we.omega = rolling / c.radius;
        we.spin = WrapDegrees(we.spin + we.omega * Mathf::Rad2Deg * dt);
        WheelCollider::State st;
        st.grounded = true;
        st.rpm = we.omega * 60.0f / (2 * Mathf::PI);
        st.sprungMass = c.sprung;
        st.extension = c.extension;
        st.spinDegrees = we.spin;
        st.hit.point = c.hit.point;
        st.hit.normal = c.hit.normal;
        st.hit.forwardDir = FromBt(c.forward);
        st.hit.sidewaysDir = FromBt(c.side);
        st.hit.force = c.load / dt;
        st.hit.sidewaysSlip = c.sideSlip;
        st.hit.forwardSlip = std::fabs(c.brakeImpulse) >= c.brakeLimit && c.brakeLimit > 0 ? rolling : 0.0f;
        st.hit.collider = c.hit.collider;
        we.wheel->SetState(st);
    }
    contacts.clear();
}

}  // namespace engine
