/*
 * Checks the text formatter through tables of patterns and exact results. Placeholders pick their
 * argument by index, an optional fixed-decimal format rounds numbers, and a pattern part that
 * can't be used is returned unchanged instead of failing.
 */
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

#include <limits>

using engine::text::Format;

TEST(TextFormatTest, PlaceholdersTakeTheirArgumentByIndex) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    for (const Case& c : {
             Case{"{0} -> TouchDelay {1}", "List -> TouchDelay 0.5"},
             Case{"{1}{0}{1}", "0.5List0.5"},
             Case{"{2} {3}", "-3 True"},
             Case{"no placeholders", "no placeholders"},
             Case{"{{0}} is {0}", "{0} is List"},
         }) {
        SCOPED_TRACE(c.pattern);
        // The same four arguments serve every row, so a row may skip, repeat or reorder them.
        // Index 2 gives "-3" and index 3 gives "True".
        EXPECT_EQ(Format(c.pattern, {"List", 0.5f, -3, true}), c.expected);
    }
}

TEST(TextFormatTest, FixedDecimalsRoundHalvesAwayFromZero) {
    struct Case {
        const char* pattern;
        double value;
        std::string expected;
    };
    for (const Case& c : {
             // 1.25 is exact in binary, so it is a true tie; rounding to even would give 1.2.
             // Further down, -0.04 rounds to zero and loses its sign.
             Case{"{0:f1}", 1.25, "1.3"},
             Case{"{0:f1}", -1.25, "-1.3"},
             Case{"{0:f1}", 1.24, "1.2"},
             Case{"{0:f1}", 2, "2.0"},
             Case{"{0:f1}", 9.96, "10.0"},
             Case{"{0:f1}", -0.04, "0.0"},
             Case{"{0:f0}", 2.5, "3"},
             Case{"{0:f3}", 0.0005, "0.001"},
             Case{"{0:f}", 1.005, "1.00"},  // the double 1.005 lies just below: exact digits decide
         }) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(Format(c.pattern, {c.value}), c.expected);
    }
    EXPECT_EQ(Format("{0:f1}", {1.25f}), "1.3");  // floats alike
    EXPECT_EQ(Format("{0:f1}", {7}), "7.0");      // and whole numbers
    // A decimal format has no effect on text.
    EXPECT_EQ(Format("{0:f1}", {"text"}), "text");
    EXPECT_EQ(Format("{0:f1}", {std::numeric_limits<double>::quiet_NaN()}), "NaN");
}

TEST(TextFormatTest, BrokenPlaceholdersStayAsWritten) {
    // With a single argument, index 1 is out of range. The others have a bad index, an unsupported
    // format or no closing brace.
    for (const char* pattern : {"{1}", "{x}", "{0:e2}", "{-1}", "open {0"}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(Format(pattern, {"a"}), pattern);
    }
}
