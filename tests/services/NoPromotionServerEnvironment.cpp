// Before any test of this binary: the promotion manager that the facade starts talks to a closed
// local port unless a test points it at its own server, so no test reaches a server by chance.
#include <gtest/gtest.h>

#include "tests/services/FacadeFixture.h"

namespace {
class NoPromotionServerEnvironment : public testing::Environment {
public:
    void SetUp() override { facade_fixture::NoPromotionServer(); }
};
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new NoPromotionServerEnvironment);
}  // namespace
