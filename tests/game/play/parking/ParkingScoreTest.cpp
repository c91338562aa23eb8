// The heading error of a parked vehicle: its star band, the bar's fill target and whether it
// can win; and the alignment test of the two trigger boxes and the sideways offset.
#include <gtest/gtest.h>

#include "game/play/parking/ParkingScore.h"

namespace {

TEST(ParkingScoreTest, HeadingErrorGivesStarsTargetAndWin) {
    struct Case {
        float e;
        int stars;
        float target;
        bool wins;
    };
    const Case cases[] = {
        {0, 3, 1.0f, true},      {4.9f, 3, 1.0f, true},
        {5, 2, 0.9f, true},      {11.9f, 2, 0.9f, true},
        {12, 1, 0.8f, true},     {19.9f, 1, 0.8f, true},
        {20, 0, 0.7f, false},    {30, 0, 0.6375f, false},
        {180, 0, -0.3f, false},  {355, 2, 0.9f, true},
        {355.1f, 3, 1.0f, true}, {348, 1, 0.8f, true},
        {340, 0, 0.7f, false},   {340.1f, 1, 0.8f, true},
        {360, 3, 1.0f, true},    {200, 0, (180 - 160.0f) / 160 - 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        const parking::HeadingScore s = parking::ScoreHeadingError(c.e);
        EXPECT_EQ(s.stars, c.stars);
        EXPECT_NEAR(s.fillTarget, c.target, 1e-4f);
        EXPECT_EQ(s.headingWins, c.wins);
    }
}

TEST(ParkingScoreTest, YawsAreSubtractedWithoutWrapping) {
    // The engine reads yaws back in 0..360, so a car a hair left of a slot at 0 reads 359.5.
    EXPECT_EQ(parking::ScoreHeadings(0, 359.5f).stars, 3);
    EXPECT_TRUE(parking::ScoreHeadings(0, 359.5f).headingWins);
    EXPECT_NEAR(parking::ScoreHeadings(270, 90).angle, 180, 1e-4f);
    EXPECT_FALSE(parking::ScoreHeadings(270, 90).headingWins);
    EXPECT_EQ(parking::ScoreHeadings(90, 97).stars, 2);
}

TEST(ParkingScoreTest, AlignedNeedsBothBoxesPastATenthAndTheCentreWithinPointEight) {
    struct Case {
        float t1, t2, sideways;
        bool aligned;
    };
    const Case cases[] = {
        {0.1f, 0.5f, 0, false},      {0.5f, 0.1f, 0, false},       {0.12f, 0.12f, 0, true}, {0.12f, 0.12f, 0.8f, true},
        {0.12f, 0.12f, -0.8f, true}, {0.12f, 0.12f, 0.81f, false}, {0.12f, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t1 << " " << c.t2 << " " << c.sideways);
        EXPECT_EQ(parking::IsAligned(c.t1, c.t2, c.sideways), c.aligned);
    }
}

}  // namespace
