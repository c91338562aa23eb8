#include "tests/engine/physics/PhysicsTestKit.h"

namespace physicstest {
ENGINE_REGISTER(Hits) {}
}  // namespace physicstest
