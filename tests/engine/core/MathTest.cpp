/*
 * Pins down the numeric conventions of the engine's math types: rounding, angle wrapping, rotation
 * order, matrix layout in use, colour text and rectangle edges. Most tests run a table of inputs
 * with hand-worked results, and SCOPED_TRACE names the row that failed. Near and SameRotation
 * carry the vector and rotation comparisons, so a failure prints values instead of a bare false.
 * Later sections lean on earlier ones: the matrix tests build their expected points from
 * quaternions, and the Euler tests compare angles through Mathf::DeltaAngle. The tests share no
 * mutable state and can run in any order.
 */
#include "engine/core/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::string Str(Vector3 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

// The tolerance is a distance between the two points, not a limit per component. Success needs the
// <= to hold, so a distance that comes out as NaN counts as a failure.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Str(actual) << " is not " << Str(expected);
}

testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float toleranceDeg = 1e-2f) {
    // Compare by what they do to two axes, so q and -q are the same.
    const float da = Vector3::Angle(a * Vector3::forward(), b * Vector3::forward());
    // One axis is not enough, because a turn about that axis leaves it in place: a yaw of 90 does
    // not move up at all, but it does move forward. Two different axes together settle the whole
    // rotation.
    const float db = Vector3::Angle(a * Vector3::up(), b * Vector3::up());
    if (da <= toleranceDeg && db <= toleranceDeg) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << da << " / " << db << " degrees";
}

}  // namespace

// ---------------------------------------------------------------- Mathf

TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180 inclusive, so a half turn reads +180 whichever way it
    // was written: 0 to -180 gives 180. One degree further, 0 to 181, flips to 181 - 360 = -179.
    // Whole turns drop out, as with -30 to 690, which are 720 apart.
    for (auto c : {Case{0, 90, 90}, Case{0, 270, -90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
                   Case{0, -180, 180}, Case{0, 181, -179}, Case{720, 30, 30}, Case{-30, 690, 0}, Case{45, 45, 0},
                   Case{0, 540, 180}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f);
    }
}

TEST(MathfTest, RepeatWrapsIntoHalfOpenRange) {
    struct Case {
        float t, length, expected;
    };
    // Negative input wraps upwards: -10 becomes 350. The -1e-8 row is the delicate one, since
    // adding 360 to it rounds to exactly 360 in a float, which lies outside the range; the result
    // has to be 0.
    for (auto c : {Case{370, 360, 10}, Case{-10, 360, 350}, Case{720, 360, 0}, Case{360, 360, 0}, Case{-1e-8f, 360, 0},
                   Case{5.5f, 2, 1.5f}, Case{-0.5f, 2, 1.5f}, Case{0, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << "Repeat(" << c.t << ", " << c.length << ")");
        const float r = Mathf::Repeat(c.t, c.length);
        EXPECT_NEAR(r, c.expected, 1e-4f);
        EXPECT_GE(r, 0.0f);
        // Callers may use the result as a position inside the length, so the upper bound is strict
        // and not covered by the tolerance above.
        EXPECT_LT(r, c.length);
    }
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
    struct Case {
        float t, expected;
    };
    // With length 2 a full cycle takes 4: 6.5 is 2.5 into the second cycle, half a unit past the
    // turn, which gives 2 - 0.5 = 1.5. Negative input joins the same cycle, so -1 acts like 3 and
    // gives 1.
    for (auto c :
         {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 1}, Case{4, 0}, Case{5, 1}, Case{6.5f, 1.5f}, Case{-1, 1}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(Mathf::PingPong(c.t, 2), c.expected, 1e-5f);
    }
}

TEST(MathfTest, MoveTowardsStopsExactlyAtTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // A step longer than the gap lands on the target, as 0 to 2 by 3 does. A negative step moves
    // away from it: 0 to 10 by -1 gives -1.
    for (auto c : {Case{0, 10, 3, 3}, Case{0, 2, 3, 2}, Case{5, -5, 2, 3}, Case{1, 1, 0, 1}, Case{0, 10, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
    // Angles go the short way round and land on the target as given.
    for (auto c : {Case{350, 10, 5, 355}, Case{350, 10, 30, 10}, Case{10, 350, 5, 5}, Case{0, 720, 5, 720}}) {
        // From 350 to 10 is 20 degrees, so a step of 5 gives 355, while a step of 30 arrives and
        // returns 10, not 370. From 0 to 720 there is nothing to turn, yet the result is still the
        // target's own number, 720.
        SCOPED_TRACE(testing::Message() << "angle " << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(MathfTest, RoundingAndSignConventions) {
    struct Case {
        float value;
        int rounded;
    };
    // Halves go to the even neighbour: 0.5 gives 0, but 1.5 and 2.5 both give 2. Adding 0.5 and
    // taking the floor would turn 2.5 into 3.
    for (auto c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-1.5f, -2}, Case{-2.5f, -2},
                   Case{2.4f, 2}, Case{2.6f, 3}, Case{-2.6f, -3}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded);
        // A rounded -0.5 may carry a negative zero; that still compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded));
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Zero counts as positive, so a product with Sign never vanishes.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    // With both ends equal the plain formula would divide zero by zero; the answer is defined as
    // 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
    // Half of the 20 degrees from 350 is added without wrapping, so the result is 360 and not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    // Zero needs its own check, because the common test n & (n - 1) == 0 would accept it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    // v0: the velocity the caller starts with, towards the target.
    struct Case {
        float from, to, smoothTime, maxSpeed, dt, v0;
    };
    // The rows beyond the plain ones press on the edges: a speed limit of 4, a frame of 1 s that
    // is ten times the smooth time, a smooth time of 0, and starting velocities of 50 and -80 that
    // would carry the value past its target if nothing stopped it.
    for (auto c : {Case{0, 10, 0.3f, Mathf::Infinity, 1.0f / 60, 0}, Case{10, -5, 0.5f, Mathf::Infinity, 1.0f / 30, 0},
                   Case{0, 10, 0.3f, 4, 1.0f / 60, 0}, Case{0, 1, 0.1f, Mathf::Infinity, 1.0f, 0},
                   Case{0, 100, 0.0f, Mathf::Infinity, 0.02f, 0}, Case{0, 1, 0.3f, Mathf::Infinity, 1.0f / 60, 50},
                   Case{5, 0, 1.0f, Mathf::Infinity, 0.1f, -80}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " smooth " << c.smoothTime << " max "
                                        << c.maxSpeed << " dt " << c.dt << " v0 " << c.v0);
        // Multiplying by the direction lets one pair of inequalities serve rising and falling
        // rows.
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        float v = c.from, velocity = c.v0;
        float previous = v;
        for (float t = 0; t < 5.0f; t += c.dt) {
            // The velocity is passed by reference and carries the motion from one step to the
            // next, so it must live outside the loop and belong to this value alone.
            v = Mathf::SmoothDamp(v, c.to, velocity, c.smoothTime, c.maxSpeed, c.dt);
            // ASSERT ends the test at the first bad step; otherwise one fault could repeat for
            // hundreds of steps.
            ASSERT_GE((c.to - v) * dir, 0.0f) << "overshot at t=" << t;
            ASSERT_GE((v - previous) * dir, 0.0f) << "went backwards at t=" << t;
            if (std::isfinite(c.maxSpeed)) {
                // A limit of 4 at 60 steps a second allows about 0.067 a step; the factor 1.001
                // covers float rounding.
                ASSERT_LE(std::fabs(v - previous), c.maxSpeed * c.dt * 1.001f);
            }
            previous = v;
        }
        EXPECT_NEAR(v, c.to, 1e-2f);
    }
    // A step of zero time must change neither the value nor the velocity. Working out a velocity
    // as distance over time would divide by zero here.
    float velocity = 3;
    EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3f, Mathf::Infinity, 0), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

// ---------------------------------------------------------------- vectors

TEST(VectorTest, LeftHandedCrossAndSignedAngle) {
    // Right, up and forward form a cycle: crossing two neighbours in order gives the third, and
    // swapping the operands, as in the third check, flips the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    // The axis decides the sign. In the last row (1, 0, 1) points 45 degrees from forward towards
    // right, so turning back to forward is -45 about up. The lengths differ there too, and must
    // not affect the angle.
    for (auto c : {Case{Vector3::forward(), Vector3::right(), Vector3::up(), 90},
                   Case{Vector3::forward(), Vector3::left(), Vector3::up(), -90},
                   Case{Vector3::forward(), Vector3::down(), Vector3::right(), 90},
                   Case{Vector3::right(), Vector3::up(), Vector3::forward(), 90},
                   Case{Vector3(1, 0, 1), Vector3(0, 0, 3), Vector3::up(), -45}}) {
        SCOPED_TRACE(Str(c.from) + " -> " + Str(c.to));
        const float a = Vector3::SignedAngle(c.from, c.to, c.axis);
        EXPECT_NEAR(a, c.expected, 1e-3f);
        // The signed angle is the one AngleAxis turns by.
        EXPECT_TRUE(Near(Quaternion::AngleAxis(a, c.axis) * c.from.normalized(), c.to.normalized()));
    }
    // A zero vector has no direction; the angle reads 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
}

TEST(VectorTest, ProjectionsReflectionAndLimits) {
    // The normal has length 2 on purpose, so Project has to divide by its squared length: the dot
    // product is 8, 8 / 4 = 2, and 2 times (0, 2, 0) is (0, 4, 0).
    const Vector3 v(3, 4, 5), n(0, 2, 0);
    EXPECT_TRUE(Near(Vector3::Project(v, n), Vector3(0, 4, 0)));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, n), Vector3(3, 0, 5)));
    // Projecting onto a zero vector gives zero, where the division would otherwise be 0 / 0.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2), Vector3(0, 0, 2)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 10), 4), Vector3(0, 0, 4)));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 1), 4), Vector3(0, 0, 1)));
    // Lerp clamps its factor, so 2 acts as 1 and the end point comes back.
    EXPECT_TRUE(Near(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2), Vector3::one()));
    // Vectors too short to have a dependable direction normalise to zero, so callers can't count
    // on a unit vector.
    EXPECT_TRUE(Near(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero()));
    EXPECT_NEAR(Vector3(0, 3, 4).normalized().magnitude(), 1.0f, 1e-6f);
    // Equality tolerates float noise, not visible differences.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    // Valid indices are 0 to 2; the cast to void only marks the unused result as intended.
    EXPECT_THROW((void)Vector3()[3], std::out_of_range);
    Vector2 w(1, 2);
    w[1] = 5;
    EXPECT_EQ(Vector3(w), Vector3(1, 5, 0));
    EXPECT_EQ(Vector3(1, 5, 9).xy(), w);
    // Halves go to even here as well: 2.5 becomes 2.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, -1.6f)), Vector2Int(2, -2));
}

// ---------------------------------------------------------------- quaternions

TEST(QuaternionTest, RotationConventionFacts) {
    struct Case {
        const char* name;
        Quaternion q;
        Vector3 v, expected;
    };
    // The single-angle rows fix the sign of each axis, and the combined rows fix the order. With
    // Euler(90, 0, 90), roll takes right to up and pitch then takes up to forward; pitching first
    // would leave right alone, and the roll would end at up.
    const std::vector<Case> cases = {
        {"yaw +90 turns forward right", Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {"yaw -90 turns forward left", Quaternion::Euler(0, -90, 0), Vector3::forward(), Vector3::left()},
        {"yaw +90 turns right back", Quaternion::Euler(0, 90, 0), Vector3::right(), Vector3::back()},
        {"pitch +90 turns forward down", Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {"pitch +90 turns up forward", Quaternion::Euler(90, 0, 0), Vector3::up(), Vector3::forward()},
        {"roll +90 turns right up", Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {"axis up", Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
        {"axis right", Quaternion::AngleAxis(90, Vector3::right()), Vector3::forward(), Vector3::down()},
        {"axis forward", Quaternion::AngleAxis(90, Vector3::forward()), Vector3::right(), Vector3::up()},
        {"axis is normalised", Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Vector3::forward(), Vector3::right()},
        // Order: roll first, then pitch, then yaw (world axes).
        {"pitch after roll", Quaternion::Euler(90, 0, 90), Vector3::right(), Vector3::forward()},
        {"yaw after pitch", Quaternion::Euler(90, 90, 0), Vector3::up(), Vector3::right()},
        {"yaw after roll", Quaternion::Euler(0, 90, 90), Vector3::forward(), Vector3::right()},
        {"roll then pitch then yaw", Quaternion::Euler(90, 90, 90), Vector3::right(), Vector3::right()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.q * c.v, c.expected));
    }
}

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    const Vector3 probe = Vector3(0.3f, -0.5f, 0.8f);
    // The angles include some past a half turn and one past a full turn, 400, since Euler takes
    // them unwrapped.
    for (Vector3 e : {Vector3(30, 45, 60), Vector3(-10, 200, 5), Vector3(89, -135, 170), Vector3(400, 0, -30)}) {
        SCOPED_TRACE(Str(e));
        const Quaternion qy = Quaternion::AngleAxis(e.y, Vector3::up());
        const Quaternion qx = Quaternion::AngleAxis(e.x, Vector3::right());
        const Quaternion qz = Quaternion::AngleAxis(e.z, Vector3::forward());
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(SameRotation(q, qy * qx * qz));
        EXPECT_TRUE(q == qy * qx * qz);
        // a * b applies b first.
        EXPECT_TRUE(Near(q * probe, qy * (qx * (qz * probe))));
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * probe), probe));
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripIncludingGimbalLock) {
    // The pitches crowd around the poles, where yaw and roll become hard to tell apart, and go
    // past them to 120 and 180, which a reading limited to 90 either way must express differently.
    const float pitches[] = {-90, -89.99f, -89.5f, -60, 0, 30, 89.5f, 89.99f, 90, 120, 180, 270, 300};
    const float yaws[] = {0, 45, 135, -170, 359.5f};
    const float rolls[] = {0, 10, -100, 200};
    for (float x : pitches)
        for (float y : yaws)
            for (float z : rolls) {
                SCOPED_TRACE(testing::Message() << "Euler(" << x << ", " << y << ", " << z << ")");
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(e[i], 0.0f);
                    // A tiny negative angle wrapped by adding 360 could round to exactly 360; the
                    // range leaves that value out.
                    EXPECT_LT(e[i], 360.0f);
                }
                // The rotations are compared, not the angles, because different triples can mean
                // one turn: Euler(120, 0, 0) equals Euler(60, 180, 180).
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << "read back " << Str(e);
                // Inside the pitch range the same three angles come back.
                if (std::fabs(x) < 89.0f) {
                    // DeltaAngle removes whole turns first: a yaw given as -170 reads back as 190,
                    // which is the same angle.
                    EXPECT_NEAR(Mathf::DeltaAngle(e.x, x), 0.0f, 1e-3f);
                    EXPECT_NEAR(Mathf::DeltaAngle(e.y, y), 0.0f, 1e-3f);
                    EXPECT_NEAR(Mathf::DeltaAngle(e.z, z), 0.0f, 1e-3f);
                }
                // Straight up or down the roll reads 0.
                if (std::fabs(x) == 90.0f || x == 270.0f) {
                    // At the poles yaw and roll turn about one line, so only their combination is
                    // known and yaw takes it all: Euler(90, 45, 10) is the same turn as Euler(90,
                    // 35, 0).
                    EXPECT_EQ(e.z, 0.0f);
                }
            }
    EXPECT_TRUE(Near(Quaternion::Euler(-30, 0, 0).eulerAngles(), Vector3(330, 0, 0), 1e-3f));
}

TEST(QuaternionTest, LookRotationAndFromToRotation) {
    struct Case {
        Vector3 forward, up;
    };
    // Forwards need not be unit length or at right angles to up. The third row is almost straight
    // down, and the (0, 5, 0) row is parallel to its up.
    for (auto c : {Case{Vector3(1, 2, 3), Vector3::up()}, Case{Vector3::back(), Vector3::up()},
                   Case{Vector3(0, -1, 0.001f), Vector3::up()}, Case{Vector3(4, 0, 0), Vector3(0, 0, -1)},
                   Case{Vector3(0, 5, 0), Vector3::up()}, Case{Vector3(-2, 1, -1), Vector3(1, 1, 0)}}) {
        SCOPED_TRACE(Str(c.forward) + " up " + Str(c.up));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
        // The inverse takes world directions back into the rotated frame, where the wanted
        // direction is plain forward with its length kept.
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * c.forward, Vector3::forward() * c.forward.magnitude(), 1e-3f));
        const Vector3 side = Vector3::Cross(c.up, c.forward);
        // When forward and up are parallel the cross product is zero and no up can be preferred,
        // so the two checks below don't apply.
        if (side.sqrMagnitude() > 1e-6f) {
            // The up stays in the plane of forward and the wanted up, on its side.
            EXPECT_NEAR(Vector3::Dot(q * Vector3::up(), side.normalized()), 0.0f, 1e-4f);
            EXPECT_GT(Vector3::Dot(q * Vector3::up(), c.up), 0.0f);
        }
        const Quaternion f = Quaternion::FromToRotation(c.up, c.forward);
        EXPECT_TRUE(Near(f * c.up.normalized(), c.forward.normalized()));
    }
    // No direction to look in gives the identity, not a broken rotation.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    for (Vector3 v : {Vector3::forward(), Vector3::right(), Vector3::up(), Vector3(1, 2, 3)}) {
        SCOPED_TRACE("opposite " + Str(v));
        // For opposite vectors the cross product gives no axis, and any perpendicular one would
        // do. Only the outcome is checked, so the choice of axis stays open.
        EXPECT_TRUE(Near(Quaternion::FromToRotation(v, -v) * v, -v));
    }
}

TEST(QuaternionTest, InterpolationAndRotateTowards) {
    const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    // Without the clamp a factor of 2 continues past b to twice the turn, 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // -b is the same rotation: interpolation still takes the short way.
    const Quaternion nb(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Quaternion equality treats q and -q as equal, so it compares rotations and not the four
    // stored numbers.
    EXPECT_TRUE(nb == b);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, nb), 90.0f, 1e-3f);
    // The cosine of half this angle differs from 1 by about 4e-9, less than a float can hold next
    // to 1. An angle taken from the arc cosine of the dot product alone would read 0.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);
    const Quaternion step = Quaternion::RotateTowards(a, b, 30);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, b), 60.0f, 1e-3f);
    // A limit beyond the remaining 90 degrees stops at b and does not turn past it.
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 120) == b);
    float angle;
    Vector3 axis;
    // The axis is normalised on the way in, so (0, 0, -2) reads back as back with length 1, and
    // the angle stays positive.
    Quaternion::AngleAxis(70, Vector3(0, 0, -2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::back()));
}

// ---------------------------------------------------------------- matrices

TEST(Matrix4x4Test, TrsInverseAndPointMapping) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Vector3 points[] = {Vector3::zero(), Vector3(1, 2, 3), Vector3(-4, 0.5f, 7)};
    // The last row mirrors x with a scale of -1 and scales each axis differently, so an inverse
    // that merely transposed the rotation part would fail.
    for (auto c : {Case{Vector3(1, 2, 3), Vector3(30, 45, 60), Vector3(2, 3, 4)},
                   Case{Vector3(-5, 0, 10), Vector3(0, 0, 0), Vector3(1, 1, 1)},
                   Case{Vector3(0, 0, 0), Vector3(90, 0, 0), Vector3(0.5f, 0.5f, 0.5f)},
                   Case{Vector3(3, -2, 1), Vector3(-20, 170, 5), Vector3(-1, 2, 0.25f)}}) {
        SCOPED_TRACE(Str(c.position) + Str(c.euler) + Str(c.scale));
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        const Matrix4x4 inv = m.inverse();
        const Matrix4x4 product = m * inv;
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Matrix4x4::identity().m[i], 1e-5f) << i;
        // The rightmost factor acts first: scale, then rotate, then translate. Any other order
        // gives a different matrix once scale is uneven or the position is not zero.
        const Matrix4x4 composed = Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f) << i;
        for (Vector3 p : points) {
            const Vector3 expected = q * Vector3::Scale(p, c.scale) + c.position;
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
            // A vector is a direction, so it takes the rotation and scale but not the position.
            EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(p, c.scale)));
            EXPECT_TRUE(Near(inv.MultiplyPoint(expected), p));
        }
    }
    EXPECT_EQ(Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity(), Vector3::one()).GetPosition(), Vector3(1, 2, 3));
    // A zero scale flattens space and can't be undone; the inverse is the zero matrix, which a
    // caller can test for.
    EXPECT_TRUE(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse() == Matrix4x4::zero());
}

TEST(Matrix4x4Test, ProjectionsMapFrustumToClipCube) {
    const float zNear = 0.3f, zFar = 100, fov = 60, aspect = 2;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the height of the near plane: 0.3 * tan(30 degrees) is about 0.173, and the aspect of 2
    // makes half the width about 0.346.
    const float halfHeight = zNear * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    // The camera looks along -z in this space, so the near plane sits at z = -0.3. MultiplyPoint
    // divides by w, which brings near to -1 and far to 1.
    EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0, 0, -zNear)), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0, 0, -zFar)), Vector3(0, 0, 1), 1e-3f));
    EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, -zNear)), Vector3(1, 1, -1)));
    const Matrix4x4 pp = p * p.inverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(pp.m[i], Matrix4x4::identity().m[i], 1e-4f) << i;

    const Matrix4x4 o = Matrix4x4::Ortho(0, 1024, 0, 768, -1, 1000);
    // A near distance of -1 lies behind the camera, at z = +1, and still maps to -1. Depth is
    // linear here, so the middle of 1 and -1000, which is -499.5, maps to 0 below.
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(0, 0, 1)), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(1024, 768, -1000)), Vector3(1, 1, 1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(512, 384, -499.5f)), Vector3(0, 0, 0)));
}

// ---------------------------------------------------------------- colours

TEST(ColorTest, ParsesHtmlColoursAndRejectsBadText) {
    struct Case {
        const char* text;
        bool ok;
        Color32 expected;
    };
    // Short forms need the # and double each digit: #F80 gives FF, 88, 00, or 255, 136, 0. A
    // fourth or a seventh and eighth digit is alpha, so #FF80 is yellowish with alpha 0. Signs and
    // spaces are refused, though common number parsers would take some of them.
    for (auto c : {Case{"#FF8000", true, {255, 128, 0, 255}}, Case{"#ff800040", true, {255, 128, 0, 64}},
                   Case{"FF8000", true, {255, 128, 0, 255}}, Case{"0a0B0c80", true, {10, 11, 12, 128}},
                   Case{"#F80", true, {255, 136, 0, 255}}, Case{"#F808", true, {255, 136, 0, 136}},
                   Case{"F80", false, {}}, Case{"", false, {}}, Case{"#", false, {}}, Case{"#GG0000", false, {}},
                   Case{"#FF80", true, {255, 255, 136, 0}}, Case{"#FF80000", false, {}}, Case{"FF 800", false, {}},
                   Case{"#FF8000FF00", false, {}}, Case{"##FF8000", false, {}}, Case{"#-F8000", false, {}}}) {
        SCOPED_TRACE(c.text);
        Color color = Color::magenta();
        ASSERT_EQ(Color::TryParseHtmlString(c.text, color), c.ok);
        if (c.ok) {
            EXPECT_EQ(Color32(color), c.expected);
        } else {
            // A failed parse leaves the caller's colour as it was, so a default set beforehand
            // survives.
            EXPECT_EQ(color, Color::magenta());
        }
    }
}

TEST(ColorTest, HtmlTextAndByteConversions) {
    // 0.5 * 255 = 127.5 rounds to 128, hex 80, and 0.25 * 255 = 63.75 rounds to 64, hex 40.
    EXPECT_EQ(Color::ToHtmlStringRGB(Color(1, 0.5f, 0, 0.25f)), "FF8000");
    EXPECT_EQ(Color::ToHtmlStringRGBA(Color(1, 0.5f, 0, 0.25f)), "FF800040");
    // Channels are clamped before conversion, so 2 becomes FF and -1 becomes 00; the alpha left
    // out counts as 1.
    EXPECT_EQ(Color::ToHtmlStringRGBA(Color(2, -1, 0.2f)), "FF0033FF");
    for (Color c : {Color::white(), Color::clear(), Color(0.1f, 0.2f, 0.3f, 0.4f), Color::yellow()}) {
        Color back;
        ASSERT_TRUE(Color::TryParseHtmlString("#" + Color::ToHtmlStringRGBA(c), back));
        // Rounding to the nearest byte can move a channel by at most half a step of 1/255.
        EXPECT_NEAR(back.r, c.r, 0.5f / 255);
        EXPECT_NEAR(back.g, c.g, 0.5f / 255);
        EXPECT_NEAR(back.b, c.b, 0.5f / 255);
        EXPECT_NEAR(back.a, c.a, 0.5f / 255);
    }
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 1)), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color(Color32(255, 0, 51, 0)), Color(1, 0, 0.2f, 0));
    EXPECT_EQ(Color(1, 1, 1).a, 1.0f);
    // A default colour is fully transparent, while the three-argument form above is opaque.
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3), Color::white());
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f) * Color(0.5f, 1, 0, 0.5f), Color(0.25f, 0.5f, 0, 0.5f));
}

TEST(ColorTest, HsvConversionsRoundTrip) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue runs from 0 to 1 for a full circle, with green at a third and blue at two thirds. Grey
    // has no hue or saturation, and both read 0.
    for (auto c : {Case{0, 1, 1, Color::red()}, Case{1.0f / 3, 1, 1, Color::green()},
                   Case{2.0f / 3, 1, 1, Color::blue()}, Case{0.5f, 0.5f, 1, Color(0.5f, 1, 1)},
                   Case{5.0f / 6, 1, 0.5f, Color(0.5f, 0, 0.5f)}, Case{0, 0, 0.5f, Color::gray()}}) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
        const Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(rgb.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(rgb.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(rgb.b, c.rgb.b, 1e-5f);
        EXPECT_EQ(rgb.a, 1.0f);
        float h, s, v;
        // Starts from the table's colour, not the one just computed, so errors in the two
        // directions can't cancel out.
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
}

// ---------------------------------------------------------------- rectangles

TEST(RectTest, ContainsAndOverlapsAtEdges) {
    const Rect r(0, 0, 10, 5);
    struct Point {
        Vector2 p;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges don't, so a point on a
    // border shared by two neighbours falls in just one of them.
    for (auto c : {Point{{0, 0}, true}, Point{{9.999f, 4.999f}, true}, Point{{10, 0}, false}, Point{{5, 5}, false},
                   Point{{-0.001f, 2}, false}, Point{{5, 2.5f}, true}}) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(r.Contains(c.p), c.inside);
    }
    struct Other {
        Rect o;
        bool overlaps;
    };
    // Rectangles that only touch along an edge don't overlap: the one from x = -3 with width 3
    // ends exactly at 0.
    for (auto c : {Other{{10, 0, 5, 5}, false}, Other{{0, 5, 10, 5}, false}, Other{{9.99f, 4.99f, 5, 5}, true},
                   Other{{2, 1, 1, 1}, true}, Other{{-5, -5, 30, 30}, true}, Other{{-3, 0, 3, 5}, false},
                   Other{{20, 20, 1, 1}, false}}) {
        SCOPED_TRACE(testing::Message() << c.o.x << ", " << c.o.y << ", " << c.o.width << ", " << c.o.height);
        EXPECT_EQ(r.Overlaps(c.o), c.overlaps);
        EXPECT_EQ(c.o.Overlaps(r), c.overlaps);
    }
}

TEST(RectTest, EdgeSettersKeepTheOppositeEdge) {
    // MinMaxRect takes two corners while the constructor takes a corner and a size, so 1 to 11
    // becomes width 10. The steps below build on each other and must keep their order.
    Rect r = Rect::MinMaxRect(1, 2, 11, 7);
    EXPECT_EQ(r, Rect(1, 2, 10, 5));
    EXPECT_EQ(r.center(), Vector2(6, 4.5f));
    // Moving the minimum changes the size and holds the far edge: 11 - 3 leaves a width of 8.
    r.SetXMin(3);
    EXPECT_EQ(r.xMax(), 11.0f);
    EXPECT_EQ(r.width, 8.0f);
    r.SetYMin(-1);
    EXPECT_EQ(r.yMax(), 7.0f);
    EXPECT_EQ(r.height, 8.0f);
    r.SetXMax(4);
    EXPECT_EQ(r.xMin(), 3.0f);
    EXPECT_EQ(r.width, 1.0f);
    // Setting the centre moves the rectangle without resizing it: half of 1 by 8 puts the corner
    // at (-0.5, -4).
    r.SetCenter(Vector2(0, 0));
    EXPECT_EQ(r, Rect(-0.5f, -4, 1, 8));
    EXPECT_EQ(r.size(), Vector2(1, 8));
}
