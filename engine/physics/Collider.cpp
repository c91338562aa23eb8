/*
 * Holds what the collider shapes share: the link to the PhysicsSystem, the pose taken from the
 * transform, the slab test for boxes and the reading of layer masks. Raycast takes the current
 * pose, rejects unusable input, leaves the geometry to the shape's RaycastAt and then adds the
 * collider to the hit. The shape hooks work from the pose they are given, so they can also be
 * asked about a pose other than the transform's current one.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_RECORD(PhysicMaterial) {
    t.Field("name", &PhysicMaterial::name);
    t.Field("dynamicFriction", &PhysicMaterial::dynamicFriction);
    t.Field("staticFriction", &PhysicMaterial::staticFriction);
    t.Field("bounciness", &PhysicMaterial::bounciness);
}

ENGINE_REGISTER(Collider) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("material", &Collider::material);
}

void Serde<LayerMask>::Read(const Json& in, LayerMask& v, ReadContext& ctx) {
    if (in.is_number()) {
        // Going through long long lets an unsigned mask work: 4294967295 becomes -1, all bits set.
        v.value = static_cast<int>(in.get<long long>());
        return;
    }
    auto addName = [&](const std::string& name) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0)
            Log::Warning("Unknown layer \"" + name + "\" in a layer mask of " + ctx.where);
        else
            v.value |= 1 << layer;
    };
    // Names replace the old mask: layers 3 and 5 give 8 | 32 = 40. An unknown name adds no bit,
    // and a value that is no number, string or array leaves the mask as it was.
    if (in.is_string()) {
        v.value = 0;
        addName(in.get<std::string>());
    } else if (in.is_array()) {
        v.value = 0;
        for (auto& n : in)
            if (n.is_string()) addName(n.get<std::string>());
    }
}

Ref<Rigidbody> RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : Ref<Rigidbody>(); }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace detail {
float MaxAbs(Vector3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
bool HasZero(Vector3 v) { return std::fabs(v.x) < 1e-12f || std::fabs(v.y) < 1e-12f || std::fabs(v.z) < 1e-12f; }

// Cuts the ray against three pairs of planes, keeping the latest entry and the earliest exit. From
// (-5, 0, 0) along +x with half size 1, the x pair gives 4 and 6, so t is 4 and the normal is -x.
// The direction need not have unit length.
bool RayBox(Vector3 o, Vector3 d, Vector3 h, float maxT, float& t, Vector3& normal) {
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair either misses the box or is not limited by it; dividing by
        // d[i] would break down.
        if (std::fabs(d[i]) < 1e-20f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        float s = -1;  // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        // Leaving one pair of planes before entering another means the ray passes the box by.
        if (tmin > tmax) return false;
    }
    // A start inside (or a box behind the origin) is no hit.
    if (axis < 0 || tmin < 0 || tmin > maxT) return false;
    t = tmin;
    normal = Vector3::zero();
    normal[axis] = sign;
    return true;
}
}  // namespace detail

Collider::~Collider() {
    if (auto* s = PhysicsSystem::Find()) s->Forget(*this);
}

void Collider::OnEnable() {
    if (auto* s = PhysicsSystem::Find()) s->Add(*this);
}

void Collider::OnDisable() {
    if (auto* s = PhysicsSystem::Find()) s->Remove(*this, true);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    return Ref<Rigidbody>(Rigidbody::Above(transform()));
}

ColliderPose Collider::WorldPose() const {
    const Transform& t = transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    ColliderPose pose = WorldPose();
    // This must come before RaycastAt, since shapes such as the box divide by the scale.
    if (!UsableAt(pose) || ray.direction == Vector3::zero()) return false;
    if (!RaycastAt(pose, ray, maxDistance, hit)) return false;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    return true;
}

}  // namespace engine
