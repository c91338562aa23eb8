/*
 * Registers both probe component types, with Probe's id as a field.
 */
#include "tests/authoring/EditTree.h"

namespace authoring_test {
ENGINE_REGISTER(Probe) { t.Field("id", &Probe::id); }
ENGINE_REGISTER(SubProbe) {}
}  // namespace authoring_test
