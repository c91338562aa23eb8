#include "tests/engine/physics/PhysicsTestKit.h"

namespace physicstest {
ENGINE_REGISTER(Hits) {}  // read by the tests directly, nothing for the asset files
}  // namespace physicstest
