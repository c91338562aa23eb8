/*
 * Checks the easing functions, keyed curves and colour gradients against values worked out
 * independently. Reference and OutBounceRef compute the expected ease in double and call nothing
 * from the engine, so an error in EaseValue can't hide in both sides of a comparison. The ease
 * sweeps walk what EnumEntries lists for Ease, so an ease added there is picked up without
 * touching the tests but needs its own case in Reference. The curve and gradient tests build their
 * own objects and compare with small hand-computed numbers, so no test depends on another having
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Gradient.h"

using namespace engine;

namespace {

// The classic easing equations in their original (t, b, c, d) form, with b = 0, c = 1, d = 1.
constexpr double kPi = 3.14159265358979323846;
// Four parabolas of equal steepness, each shifted to its own centre and lifted so that neighbours
// meet at 1. At t = 1/2.75 the first gives 7.5625 / 2.75^2 = 1, and the second gives 0.25 + 0.75 =
// 1. A changed offset needs its matching lift changed too, or the curve jumps.
double OutBounceRef(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + .75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + .9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + .984375;
}
// The in-out cases double t and draw each half at half height. InOutQuad at t = 0.75 has u = 1.5,
// lowered to 0.5, and gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
double Reference(Ease e, double t) {
    const double s = 1.70158;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad: {
            double u = t * 2;
            if (u < 1) return 0.5 * u * u;
            --u;
            return -0.5 * (u * (u - 2) - 1);
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            double u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            double u = t * 2;
            if (u < 1) return 0.5 * u * u * u;
            u -= 2;
            return 0.5 * (u * u * u + 2);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            double u = t - 1;
            return -(u * u * u * u - 1);
        }
        case Ease::InOutQuart: {
            double u = t * 2;
            if (u < 1) return 0.5 * u * u * u * u;
            u -= 2;
            return -0.5 * (u * u * u * u - 2);
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            double u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            double u = t * 2;
            if (u < 1) return 0.5 * u * u * u * u * u;
            u -= 2;
            return 0.5 * (u * u * u * u * u + 2);
        }
        case Ease::InSine:
            return -std::cos(t * kPi / 2) + 1;
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1);
        case Ease::InExpo:
            // The bare power would give 2^-10, about 0.00098, at t = 0, far outside the tolerances
            // below, so the end is returned exactly. OutExpo does the same at t = 1.
            return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
        case Ease::OutExpo:
            return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
        case Ease::InOutExpo: {
            if (t == 0) return 0;
            if (t == 1) return 1;
            double u = t * 2;
            if (u < 1) return 0.5 * std::pow(2, 10 * (u - 1));
            return 0.5 * (-std::pow(2, -10 * (u - 1)) + 2);
        }
        case Ease::InCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc: {
            double u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            double u = t * 2;
            if (u < 1) return -0.5 * (std::sqrt(1 - u * u) - 1);
            u -= 2;
            return 0.5 * (std::sqrt(1 - u * u) + 1);
        }
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // The curve leaves the 0 to 1 range on purpose: at t = 0.25, k is about 2.595 and the
            // result about -0.0997.
            double k = s * 1.525, u = t * 2;
            if (u < 1) return 0.5 * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5 * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InElastic: {
            if (t == 0 || t == 1) return t;
            // q is a quarter of the period p, so at u = 0 the sine is -1 and the negated product
            // reaches 1. At t = 0 the formula would leave about -0.0005, hence the early return.
            const double p = 0.3, q = p / 4, u = t - 1;
            return -(std::pow(2, 10 * u) * std::sin((u - q) * (2 * kPi) / p));
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            const double p = 0.3, q = p / 4;
            return std::pow(2, -10 * t) * std::sin((t - q) * (2 * kPi) / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            const double p = 0.3 * 1.5, q = p / 4;
            double u = t * 2 - 1;
            if (u < 0) return -0.5 * (std::pow(2, 10 * u) * std::sin((u - q) * (2 * kPi) / p));
            return std::pow(2, -10 * u) * std::sin((u - q) * (2 * kPi) / p) * 0.5 + 1;
        }
        case Ease::OutBounce:
            return OutBounceRef(t);
        case Ease::InBounce:
            return 1 - OutBounceRef(1 - t);
        case Ease::InOutBounce:
            // Each half is a bounce squeezed to half size, the first one mirrored. At t = 0.25 it
            // is (1 - OutBounceRef(0.5)) * 0.5 = (1 - 0.765625) * 0.5, about 0.117.
            return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) * 0.5 : OutBounceRef(2 * t - 1) * 0.5 + 0.5;
    }
    // Reached by an ease with no case above; -1 is far from the eases' values, so the comparison
    // fails.
    return -1;
}

TEST(EaseTest, EveryEaseMatchesTheClassicEquations) {
    // Both ends, the midpoint where the in-out halves meet, and at least one point in each of the
    // four bounce pieces.
    const double points[] = {0, 0.05, 0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.9, 0.95, 1};
    for (auto& [name, e] : EnumEntries<Ease>()) {
        SCOPED_TRACE(name);
        for (double t : points) {
            SCOPED_TRACE(t);
            // The engine gets t rounded to float while the reference keeps the double, so the
            // tolerance has to cover that rounding too.
            EXPECT_NEAR(EaseValue(e, static_cast<float>(t)), Reference(e, t), 2e-5);
        }
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (auto& [name, e] : EnumEntries<Ease>()) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6);
    }
}

TEST(EaseTest, NamesResolveInTheCommonSpellings) {
    struct Case {
        const char* name;
        Ease ease;
    };
    for (auto c : {Case{"linear", Ease::Linear}, Case{"easeOutExpo", Ease::OutExpo}, Case{"easeInSine", Ease::InSine},
                   Case{"EaseInOutBack", Ease::InOutBack}, Case{"OutQuad", Ease::OutQuad},
                   Case{"easeoutbounce", Ease::OutBounce}}) {
        SCOPED_TRACE(c.name);
        Ease e = Ease::Linear;
        ASSERT_TRUE(EaseFromName(c.name, e));
        EXPECT_EQ(e, c.ease);
    }
    // A failed lookup must leave the output as it was, and the prefix "ease" with nothing after it
    // is no name.
    Ease e = Ease::InQuad;
    EXPECT_FALSE(EaseFromName("easeSideways", e));
    EXPECT_FALSE(EaseFromName("ease", e));
    EXPECT_EQ(e, Ease::InQuad);
}

TEST(AnimationCurveTest, HermitePiecesPassThroughKeysAndFollowTangents) {
    const AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(lin.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(lin.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);  // held outside
    EXPECT_FLOAT_EQ(lin.Evaluate(3), 4);

    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6);  // 3t^2 - 2t^3

    // An infinite outgoing tangent turns the piece into a step: the value 1 holds until the key at
    // time 1. A curve without keys evaluates to 0.
    AnimationCurve steps({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndRoundTripThroughSceneForm) {
    AnimationCurve c;
    // AddKey returns the index where the key landed: time 0 goes in front of time 1, so both calls
    // give 0. A second key at time 1 is refused with -1 and the first value, 10, stays.
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 3), -1);
    c.keys[0].outTangent = INFINITY;
    WriteContext w{[](const Object*) { return Json(); }};
    ReadContext r{[](const Json&) { return nullptr; }, "test"};
    Json j;
    Serde<AnimationCurve>::Write(c, j, w);
    AnimationCurve back;
    Serde<AnimationCurve>::Read(j, back, r);
    ASSERT_EQ(back.length(), 2);
    EXPECT_FLOAT_EQ(back.keys[1].value, 10);
    EXPECT_TRUE(std::isinf(back.keys[0].outTangent));

    AnimationCurve bare;
    Serde<AnimationCurve>::Read(Json::parse("[[1, 2, 0, 0], [0, 1, 0, 0]]"), bare, r);
    ASSERT_EQ(bare.length(), 2);
    EXPECT_FLOAT_EQ(bare.keys[0].time, 0);  // sorted on reading
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    Gradient g;
    // Alpha runs from 1 at time 0 to 0 at time 0.5, while colour runs over the whole range. At
    // 0.25 colour is a quarter of the way and alpha halfway, giving 0.5; past the last key both
    // hold.
    g.SetKeys({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 0.5f}});
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0));
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
    EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 0));
    // Fixed mode doesn't blend but takes the next key: at 0.25 that is blue from time 1 and alpha
    // 0 from time 0.5.
    g.mode = GradientMode::Fixed;
    EXPECT_EQ(g.Evaluate(0.25f), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

}  // namespace
