/*
 * Registers the component with the PhysicsSystem on enable, removes it on disable and has the
 * system forget it on destruction; each of these does nothing when no system is found.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

ENGINE_REGISTER(ConstantForce) {
    t.Field("force", &ConstantForce::force);
    t.Field("relativeForce", &ConstantForce::relativeForce);
    t.Field("torque", &ConstantForce::torque);
    t.Field("relativeTorque", &ConstantForce::relativeTorque);
}

ConstantForce::~ConstantForce() {
    if (auto* s = PhysicsSystem::Find()) s->Forget(*this);
}
void ConstantForce::OnEnable() {
    if (auto* s = PhysicsSystem::Find()) s->Add(*this);
}
void ConstantForce::OnDisable() {
    if (auto* s = PhysicsSystem::Find()) s->Remove(*this);
}

}  // namespace engine
