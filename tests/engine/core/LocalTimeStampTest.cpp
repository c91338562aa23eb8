/*
 * Checks that a local date and time becomes a double counting seconds from 2000-01-01 00:00, and
 * that subtracting two stamps gives the seconds between them. Tables of dates go through
 * LocalTimeStamp::Of; the last test drives Now through the function set on LocalClock, which is
 * state shared by the whole process.
 */
#include <gtest/gtest.h>

#include "engine/core/LocalTimeStamp.h"

using engine::DateTime;
using engine::LocalTimeStamp;

TEST(LocalTimeStampTest, CountsDaysFromTheFixedDateAndSecondsSinceMidnight) {
    struct Case {
        DateTime at;
        double stamp;
    };
    // The last row counts 27 years of 365 days plus the 7 leap days of 2000 to 2024: 9855 + 7 =
    // 9862.
    const Case cases[] = {
        {{2000, 1, 1, 0, 0, 0, 0}, 0},
        {{2000, 1, 1, 0, 0, 1, 250}, 1.25},                      // fractions of a second kept
        {{2000, 1, 2, 1, 2, 3, 0}, 86400 + 3723},                // a day and 01:02:03
        {{2000, 3, 1, 0, 0, 0, 0}, (31 + 29) * 86400.0},         // 2000 is a leap year
        {{2001, 1, 1, 0, 0, 0, 0}, 366 * 86400.0},
        {{1999, 12, 31, 23, 0, 0, 0}, -3600},                    // before the fixed date
        {{2027, 1, 1, 0, 0, 0, 0}, 9862 * 86400.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.ToString("%Y-%m-%d %H:%M:%S"));
        EXPECT_DOUBLE_EQ(LocalTimeStamp::Of(c.at), c.stamp);
    }
}

TEST(LocalTimeStampTest, RunsOnAcrossTheTurnOfAYearAndALeapDay) {
    struct Case {
        DateTime before, after;
        double seconds;
    };
    const Case cases[] = {
        {{2026, 12, 31, 23, 55, 0, 0}, {2027, 1, 1, 0, 5, 0, 0}, 600},
        {{2028, 12, 31, 23, 59, 59, 500}, {2029, 1, 1, 0, 0, 0, 0}, 0.5},  // the day after a leap year's 366th
        {{2024, 2, 28, 12, 0, 0, 0}, {2024, 3, 1, 12, 0, 0, 0}, 2 * 86400.0},
        {{2100, 2, 28, 0, 0, 0, 0}, {2100, 3, 1, 0, 0, 0, 0}, 86400},  // no leap day in 2100
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.ToString("%Y-%m-%d %H:%M:%S"));
        // Near 8.5e8 seconds, as in the 2026 row, neighbouring doubles lie about 1.2e-7 apart, so
        // the difference gets a little slack.
        EXPECT_NEAR(LocalTimeStamp::Of(c.after) - LocalTimeStamp::Of(c.before), c.seconds, 1e-6);
    }
}

TEST(LocalTimeStampTest, NowReadsTheInjectedClock) {
    engine::LocalClock::SetNow([] { return DateTime{2030, 6, 15, 8, 30, 0, 125}; });
    const double now = LocalTimeStamp::Now();
    // Dropped before the check, so the fixed time does not reach later tests.
    engine::LocalClock::SetNow({});
    EXPECT_DOUBLE_EQ(now, LocalTimeStamp::Of({2030, 6, 15, 8, 30, 0, 125}));
}
