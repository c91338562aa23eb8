#include <gtest/gtest.h>

#include "engine/core/Text.h"

namespace {

// Letters compare without case first; only names equal but for case fall back to bytes, so every
// list sorts the same way. Each row is also checked the other way round.
TEST(TextTest, NamesOrderByLettersWithoutCaseThenByBytes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"apple", "Banana", -1},   // case folded: a < b, though 'B' < 'a' in bytes
        {"Zed", "[x", 1},          // 'z' after '[' once folded; bytes would say the opposite
        {"_a", "a", -1},           // other characters by their byte
        {"road", "Road2", -1},     // a name before its longer extension
        {"ABC", "abc", -1},        // equal but for case: bytes decide
        {"Road01_in", "road01_IN", -1},
        {"same", "same", 0},
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(engine::text::CompareNames(c.a, c.b), c.expected);
        EXPECT_EQ(engine::text::CompareNames(c.b, c.a), -c.expected);
    }
}

}  // namespace
