#include "screenshot/RoundHalfTowardZero.h"

#include <gtest/gtest.h>

#include <cmath>

// Exact halves go toward zero on both sides; anything past a half goes to the nearer integer.
// 2.5 and 3.5 tell it from std::round (3, 4) and from rounding to even (2, 4).
TEST(RoundHalfTowardZeroTest, HalvesGoTowardZeroAndTheRestToTheNearestInteger) {
    struct Case {
        float x;
        int expected;
    };
    for (auto c :
         {Case{0, 0}, Case{0.5f, 0}, Case{-0.5f, 0}, Case{1.5f, 1}, Case{-1.5f, -1}, Case{2.5f, 2}, Case{-2.5f, -2},
          Case{3.5f, 3}, Case{-3.5f, -3}, Case{1.501f, 2}, Case{-1.501f, -2}, Case{0.499f, 0}, Case{-0.499f, 0},
          Case{0.501f, 1}, Case{-0.501f, -1}, Case{7, 7}, Case{-7.2f, -7}, Case{-7.8f, -8}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundHalfTowardZero(c.x), c.expected);
    }
}
