/*
 * Drives tweens frame by frame and checks where they put a transform, through three ways of
 * starting one: typed calls (tw), properties given by name (PropTween) and tables of keys
 * (HashTween). A test creates a scene object, starts a tween on it, advances time with StepFrames,
 * then compares the transform, callback counts and log with expected values. Unscaled time is the
 * frame count times the step, so three frames of 0.1 s put a linear one-second tween at 0.3 of its
 * way. Callbacks report through local counters captured by reference, which therefore have to
 * outlive the stepping.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "engine/tween/HashTween.h"
#include "engine/tween/PropTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TypedTween.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public testing_support::EngineFixture {
protected:
    TweenTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    Transform& NewTransform(const char* name = "t") { return SceneObject::Create(name)->transform(); }
    // Ten of these steps make one second, the length of most tweens here, so a frame count reads
    // directly as tenths of the way.
    static constexpr float kStep = 0.1f;
};

// A counter that survives the tween; lambdas capture it by pointer.
struct Counter {
    int complete = 0, steps = 0, kills = 0;
};

TEST_F(TweenTest, LinearMoveFollowsTimeAndCompletesOnce) {
    Transform& t = NewTransform();
    Counter c;
    tw::LocalMove(t, Vector3(10, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] { ++c.complete; });
    StepFrames(3, kStep);
    EXPECT_NEAR(t.localPosition().x, 3, 1e-4);
    // Runs to 1.3 s, past the end: x has to stop at 10 instead of going on to 13, and the
    // completion must not repeat in the extra frames.
    StepFrames(10, kStep);
    EXPECT_FLOAT_EQ(t.localPosition().x, 10);
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadOnScaledTime) {
    Transform& t = NewTransform();
    tw::LocalMove(t, Vector3(1, 0, 0), 1);
    StepFrames(5, kStep);
    EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-4);  // 1 - (1 - 0.5)^2
    // The tween is half done here. Five more unscaled steps would finish it, so an unchanged 0.75
    // shows that it follows scaled time by default.
    Time::SetTimeScale(0);
    StepFrames(5, kStep);
    EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-4);
}

TEST_F(TweenTest, UnscaledTweensKeepMovingAtTimeScaleZero) {
    Transform& t = NewTransform();
    Time::SetTimeScale(0);
    // SetUpdate(true) puts the tween on unscaled time, so four steps of 0.1 s still give 0.4 while
    // the game clock stands still.
    tw::LocalMove(t, Vector3(1, 0, 0), 1).SetEase(Ease::Linear).SetUpdate(true);
    StepFrames(4, kStep);
    EXPECT_NEAR(t.localPosition().x, 0.4f, 1e-4);
}

TEST_F(TweenTest, TimeScaleSpeedsUpScaledTweens) {
    Transform& t = NewTransform();
    Time::SetTimeScale(2);
    tw::LocalMove(t, Vector3(1, 0, 0), 1).SetEase(Ease::Linear);
    // Two steps of 0.1 s at time scale 2 are 0.4 s of tween time.
    StepFrames(2, kStep);
    EXPECT_NEAR(t.localPosition().x, 0.4f, 1e-4);
}

TEST_F(TweenTest, LoopKindsOverFourLegs) {
    struct Case {
        LoopType type;
        // Restart and Yoyo both pass 0.5 in the middle of a leg, so only atEnd tells them apart:
        // after four legs Yoyo is back at 0, Restart stands at 1. Incremental begins each leg
        // where the last one ended, so leg 2 runs from 2 to 3 and has its middle at 2.5.
        float atHalfOfLegs[4];  // x at the middle of each leg
        float atEnd;
    };
    for (auto c :
         {Case{LoopType::Restart, {0.5f, 0.5f, 0.5f, 0.5f}, 1}, Case{LoopType::Yoyo, {0.5f, 0.5f, 0.5f, 0.5f}, 0},
          Case{LoopType::Incremental, {0.5f, 1.5f, 2.5f, 3.5f}, 4}}) {
        SCOPED_TRACE(EnumName(c.type));
        Transform& t = NewTransform();
        Counter n;
        tw::LocalMove(t, Vector3(1, 0, 0), 1)
            .SetEase(Ease::Linear)
            .SetLoops(4, c.type)
            .OnStepComplete([&] { ++n.steps; })
            .OnComplete([&] { ++n.complete; });
        for (int leg = 0; leg < 4; ++leg) {
            StepFrames(5, kStep);
            EXPECT_NEAR(t.localPosition().x, c.atHalfOfLegs[leg], 1e-4) << "leg " << leg;
            StepFrames(5, kStep);
        }
        // Forty float steps of 0.1 need not add up to exactly 4 s; one more frame makes sure that
        // the last leg has ended. That leg counts as a step too, hence four steps and one
        // completion.
        StepFrames(1, kStep);
        EXPECT_NEAR(t.localPosition().x, c.atEnd, 1e-4);
        EXPECT_EQ(n.steps, 4);
        EXPECT_EQ(n.complete, 1);
    }
}

TEST_F(TweenTest, YoyoRunsTheEaseBackwardsAndInverseYoyoMirrorsIt) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    // Both objects move alike on the first leg and differ only on the way back. Yoyo plays the
    // curve in reverse, so it leaves the end fast and has covered 0.51 after 0.3 s; YoyoInverse
    // eases in afresh and has covered only 0.09.
    tw::LocalMove(a, Vector3(1, 0, 0), 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    tw::LocalMove(b, Vector3(1, 0, 0), 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::YoyoInverse);
    StepFrames(13, kStep);                          // 0.3 s into the way back
    EXPECT_NEAR(a.localPosition().x, 0.49f, 1e-4);  // InQuad(1 - 0.3)
    EXPECT_NEAR(b.localPosition().x, 0.91f, 1e-4);  // 1 - InQuad(0.3)
}

TEST_F(TweenTest, EndlessIncrementalRotationSpinsContinuously) {
    Transform& wheel = NewTransform();
    PropTween::To(wheel, 1,
                  PropParams()
                      .Prop("localRotation", Vector3(180, 0, 0))
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, PropLoopType::Incremental));
    // Sample the spin: the angle about x grows by 18 degrees per 0.1 s, across loop boundaries.
    Quaternion last = wheel.localRotation();
    // 35 frames cross the loop boundaries at 1, 2 and 3 s. Comparing neighbouring frames exposes a
    // jump there: a loop that went back to its start would show one step of about 162 degrees
    // instead of 18.
    for (int i = 0; i < 35; ++i) {
        StepFrames(1, kStep);
        const float step = Quaternion::Angle(last, wheel.localRotation());
        EXPECT_NEAR(step, 18, 0.05f) << "frame " << i;
        last = wheel.localRotation();
    }
    EXPECT_TRUE(PropTween::IsTweening(wheel));
}

TEST_F(TweenTest, RelativeTweenAddsToTheValueAtItsStartAfterTheDelay) {
    Transform& t = NewTransform();
    t.SetLocalPosition(Vector3(5, 1, 0));
    // The end value is the start plus 2, and the start is read when the delay is over, not at this
    // call. With y moved to 10 in the meantime the tween runs from 10 to 12; a start taken here
    // would give 1 to 3.
    tw::LocalMove(t, Vector3(0, 2, 0), 1).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
    StepFrames(2, kStep);
    t.SetLocalPosition(Vector3(5, 10, 0));  // moved during the delay: the tween starts from here
    StepFrames(8, kStep);                   // 0.5 s of delay + 0.5 s of tween
    EXPECT_NEAR(t.localPosition().y, 11, 1e-4);
    StepFrames(6, kStep);
    EXPECT_NEAR(t.localPosition().y, 12, 1e-4);
}

TEST_F(TweenTest, FixedStepTweensAdvanceOnlyInPhysicsSteps) {
    Transform& t = NewTransform();
    PropTween::To(
        t, 1,
        PropParams().Prop("localPosition", Vector3(1, 0, 0)).SetEase(Ease::Linear).SetUpdate(PropUpdate::FixedUpdate));
    StepFrames(1, 0.05f);  // two fixed steps of 0.02 s
    // A tween driven by rendered frames would stand at 0.05 after this frame. Only whole physics
    // steps count, so it is at 0.04.
    EXPECT_NEAR(t.localPosition().x, 0.04f, 1e-4);
    // At time scale zero no physics steps run, so five more frames leave the tween where it was.
    Time::SetTimeScale(0);
    StepFrames(5, 0.05f);
    EXPECT_NEAR(t.localPosition().x, 0.04f, 1e-4);
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Counter ca, cb;
    tw::LocalMove(a, Vector3(1, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] { ++ca.complete; }).OnKill([&] {
        ++ca.kills;
    });
    tw::Scale(a, 3, 1);
    tw::LocalMove(b, Vector3(1, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] { ++cb.complete; });
    StepFrames(3, kStep);
    // The return value counts the tweens affected on this target, here the move and the scale.
    // Killing runs OnKill but not OnComplete.
    EXPECT_EQ(tw::Kill(a), 2);
    EXPECT_EQ(tw::Complete(b), 1);
    // Had it survived, the move on a would reach 0.6 in these frames; staying at 0.3 shows that
    // nothing drives it any more. The same frames check that b does not complete a second time.
    StepFrames(3, kStep);
    EXPECT_NEAR(a.localPosition().x, 0.3f, 1e-4);
    EXPECT_EQ(ca.complete, 0);
    EXPECT_EQ(ca.kills, 1);
    EXPECT_FLOAT_EQ(b.localPosition().x, 1);
    EXPECT_EQ(cb.complete, 1);
    EXPECT_FALSE(tw::IsTweening(a));
}

TEST_F(TweenTest, CompleteLeavesEndlessTweensRunning) {
    Transform& t = NewTransform();
    auto r = tw::LocalMove(t, Vector3(1, 0, 0), 1).SetLoops(-1);
    // An endless tween has no last leg to jump to, so it keeps playing, yet it is still counted in
    // the result.
    EXPECT_EQ(tw::Complete(t), 1);
    EXPECT_TRUE(r.IsPlaying());
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsSilently) {
    auto obj = SceneObject::Create("doomed");
    Counter c;
    tw::LocalMove(obj->transform(), Vector3(1, 0, 0), 1).OnComplete([&] { ++c.complete; }).OnUpdate([&] { ++c.steps; });
    StepFrames(2, kStep);
    const int updates = c.steps;
    Destroy(obj.get());
    // Two seconds are twice the tween's length, so a completion that wrongly survived the
    // destruction would have run by now.
    StepFrames(20, kStep);
    EXPECT_EQ(c.complete, 0);
    EXPECT_LE(c.steps, updates + 1);  // at most the frame of the destroy call itself
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(TweenTest, DestroyedTargetDuringTheDelayNeverStarts) {
    auto obj = SceneObject::Create("doomed");
    Counter c;
    // The steps counter records OnStart here. The object is destroyed 0.2 s into a delay of 1 s,
    // and the later 3 s would cover the rest of the delay and the whole tween.
    tw::Scale(obj->transform(), 2, 1).SetDelay(1).OnStart([&] { ++c.steps; }).OnComplete([&] { ++c.complete; });
    StepFrames(2, kStep);
    Destroy(obj.get());
    StepFrames(30, kStep);
    EXPECT_EQ(c.steps + c.complete, 0);
}

TEST_F(TweenTest, SequenceRunsItsPartsInOrderWithIntervalsAndCallbacks) {
    Transform& t = NewTransform();
    std::vector<std::string> events;
    auto seq = tw::Sequence();
    // Timeline: first move 0 to 0.5 s, interval to 1.0 s, callback at 1.0 s, second move from 1.0
    // to 1.5 s. Join starts the scale together with the move appended before it, so it adds
    // nothing to the total of 1.5 s.
    seq.Append(tw::LocalMove(t, Vector3(1, 0, 0), 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("mid"); })
        .Append(tw::LocalMove(t, Vector3(1, 2, 0), 0.5f).SetEase(Ease::Linear))
        .Join(tw::Scale(t, 2, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    StepFrames(7, kStep);  // 0.7: in the interval
    EXPECT_NEAR(t.localPosition().x, 1, 1e-4);
    EXPECT_NEAR(t.localPosition().y, 0, 1e-4);
    StepFrames(5, kStep);  // 1.2: second move started from where the first ended
    // At 1.2 s the second move is 0.2 of 0.5 s in, a fraction of 0.4: y is 0.4 * 2 = 0.8 and the
    // scale, going from 1 to 2, is 1.4.
    EXPECT_NEAR(t.localPosition().y, 0.8f, 1e-4);
    EXPECT_NEAR(t.localScale().x, 1.4f, 1e-4);
    EXPECT_EQ(events, (std::vector<std::string>{"mid"}));
    StepFrames(5, kStep);
    EXPECT_NEAR(t.localPosition().y, 2, 1e-4);
    EXPECT_EQ(events, (std::vector<std::string>{"mid", "done"}));
}

TEST_F(TweenTest, DelayedCallsRunOnceOnTheirTimeBase) {
    int unscaled = 0, scaled = 0;
    Time::SetTimeScale(0);
    tw::DelayedCall(0.25f, [&] { ++unscaled; });
    // The last argument false ties the call to scaled time; without it a delayed call runs on
    // unscaled time, as the first one shows while the time scale is zero.
    tw::DelayedCall(
        0.25f, [&] { ++scaled; }, false);
    // 0.2 s is short of the 0.25 s delay, and the next frame at 0.3 s is the first one past it.
    StepFrames(2, kStep);
    EXPECT_EQ(unscaled, 0);
    StepFrames(1, kStep);
    EXPECT_EQ(unscaled, 1);
    StepFrames(10, kStep);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    Time::SetTimeScale(1);
    // The scaled call has gained no time so far, so it needs its full 0.25 s from here, reached on
    // the third frame.
    StepFrames(3, kStep);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndTheTweenStillEnds) {
    Transform& t = NewTransform();
    // The exception must not escape from StepFrames. Its text goes to the log, and the tween is
    // removed as if the callback had returned normally.
    tw::Scale(t, 2, 0.2f).OnComplete([] { throw std::runtime_error("boom"); });
    StepFrames(5, kStep);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndBeyond360DoesNot) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    a.SetLocalEulerAngles(Vector3(0, 0, 350));
    b.SetLocalEulerAngles(Vector3(0, 0, 350));
    // Fast wraps the difference to the nearer way, +20 degrees from 350, so halfway is 360, read
    // back as 0. FastBeyond360 takes the numbers as they are: 10 - 350 = -340, and half of that
    // from 350 gives 180.
    tw::LocalRotate(a, Vector3(0, 0, 10), 1, RotateMode::Fast).SetEase(Ease::Linear);
    tw::LocalRotate(b, Vector3(0, 0, 10), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    StepFrames(5, kStep);
    EXPECT_NEAR(a.localEulerAngles().z, 0, 0.01f);    // 350 -> 360 halfway
    EXPECT_NEAR(b.localEulerAngles().z, 180, 0.01f);  // 350 -> 10 the long way
}

TEST_F(TweenTest, PropertyTweenTakesSeveralPropertiesAndReportsUnknownOnes) {
    Transform& t = NewTransform("box");
    int done = 0;
    // The true after localScale makes that property relative, so 1 + 1 ends at 2 while
    // localPosition is absolute. The unknown name is logged by the call itself, before any frame,
    // and does not stop the other properties. OnComplete runs once for the whole tween, not once
    // per property.
    PropTween::To(t, 1,
                  PropParams()
                      .Prop("localPosition", Vector3(2, 0, 0))
                      .Prop("localScale", Vector3(1, 1, 1), true)
                      .Prop("wobble", 3.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++done; }));
    EXPECT_TRUE(log.Contains("box has no tweenable property \"wobble\""));
    StepFrames(11, kStep);
    EXPECT_EQ(t.localPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, AbsoluteEulerPropertyTweenTurnsBackTheShortWay) {
    Transform& pole = NewTransform();
    pole.SetLocalEulerAngles(Vector3(0, 270, 0));  // reads back as 270, means -90
    PropTween::To(pole, 1, PropParams().Prop("localRotation", Vector3(0, 0, 0)).SetEase(Ease::Linear));
    StepFrames(5, kStep);
    // The short way is +90 degrees through 360, so halfway is 270 + 45 = 315. Interpolating the
    // raw numbers 270 to 0 would give 135.
    EXPECT_NEAR(pole.localEulerAngles().y, 315, 0.01f);
}

TEST_F(TweenTest, HashRotateToUsesNamedEaseLocalSpaceAndCallsBackByMessage) {
    auto obj = SceneObject::Create("carriage");
    auto parent = SceneObject::Create("truck");
    obj->transform().SetParent(&parent->transform(), false);
    // The parent's turn separates local from world angles: a tween that ignored "islocal" would
    // leave different local angles on the child.
    parent->transform().SetEulerAngles(Vector3(0, 90, 0));
    int completions = 0;
    HashTween::RotateTo(*obj, {{"rotation", Vector3(0, 0, 40)},
                               {"time", 1.0f},
                               {"easetype", "easeInSine"},
                               {"islocal", true},
                               {"oncomplete", std::function<void()>([&] { ++completions; })}});
    StepFrames(5, kStep);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 40 * EaseValue(Ease::InSine, 0.5f), 0.01f);
    StepFrames(6, kStep);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 40, 0.01f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, HashDefaultsAreOutExpoOverOneSecondAndNewMovesReplaceOld) {
    auto obj = SceneObject::Create("o");
    // With neither time nor easetype given, the defaults apply, and the axes not named keep their
    // values.
    HashTween::MoveTo(*obj, {{"x", 10.0f}});
    StepFrames(3, kStep);
    EXPECT_NEAR(obj->transform().position().x, 10 * EaseValue(Ease::OutExpo, 0.3f), 1e-3);
    // A new move replaces the running one on the same object even though their names differ; what
    // matters is the kind of tween, so the scale started next does not disturb it.
    HashTween::MoveTo(*obj, {{"y", 5.0f}, {"time", 0.5f}, {"name", "lift"}});
    HashTween::ScaleTo(*obj, {{"scale", Vector3(2, 2, 2)}, {"time", 5.0f}, {"name", "grow"}});
    EXPECT_EQ(HashTween::Count(*obj), 2);  // the first move gave way, the scale runs beside
    const float xAtReplace = obj->transform().position().x;
    // One second ends the 0.5 s lift but not the 5 s scale, so only "grow" is left to be stopped
    // by name. x staying put shows that the replaced move no longer drives it.
    StepFrames(10, kStep);
    EXPECT_NEAR(obj->transform().position().x, xAtReplace, 1e-4);
    EXPECT_NEAR(obj->transform().position().y, 5, 1e-4);
    EXPECT_EQ(HashTween::StopByName("grow"), 1);
    EXPECT_EQ(HashTween::Count(*obj), 0);
}

TEST_F(TweenTest, HashRotateToTurnsEachAxisTheShortWayAndANewRotateTakesOverMidWay) {
    auto door = SceneObject::Create("door");
    auto truck = SceneObject::Create("truck");
    door->transform().SetParent(&truck->transform(), false);
    truck->transform().SetEulerAngles(Vector3(0, 45, 0));  // local, not world, angles are tweened
    door->transform().SetLocalEulerAngles(Vector3(0, 270, 350));
    // z 350 -> 20 is +30 through 0, y 270 -> 0 is +90 through 360; never the long way.
    HashTween::RotateTo(*door, {{"rotation", Vector3(0, 0, 20)}, {"time", 1.0f}, {"easetype", "linear"},
                                {"islocal", true}});
    StepFrames(5, kStep);
    EXPECT_NEAR(door->transform().localEulerAngles().z, 5, 0.05f);
    EXPECT_NEAR(door->transform().localEulerAngles().y, 315, 0.05f);
    // Closing while opening: the earlier rotate gives way and the new one starts from here.
    HashTween::RotateTo(*door, {{"rotation", Vector3(0, 0, 350)}, {"time", 1.0f}, {"easetype", "linear"},
                                {"islocal", true}});
    EXPECT_EQ(HashTween::Count(*door), 1);
    StepFrames(5, kStep);
    EXPECT_NEAR(door->transform().localEulerAngles().z, 357.5f, 0.05f);
    StepFrames(6, kStep);
    EXPECT_NEAR(door->transform().localEulerAngles().z, 350, 0.05f);
    // The angle may read back as just under 360 or just over 0; the remainder folds both to a
    // value near zero.
    EXPECT_NEAR(std::remainder(door->transform().localEulerAngles().y, 360.0f), 0, 0.05f);  // 315 -> 360
    EXPECT_EQ(HashTween::Count(*door), 0);
}

TEST_F(TweenTest, HashScaleToFollowsItsNamedEaseAndGivesWayToTheNextScale) {
    auto ram = SceneObject::Create("ram");
    ram->transform().SetLocalScale(Vector3(0.12f, 0.12f, 0.1f));
    HashTween::ScaleTo(*ram, {{"scale", Vector3(0.12f, 0.12f, 0.2f)}, {"time", 1.0f}, {"easetype", "easeOutSine"}});
    StepFrames(3, kStep);
    EXPECT_NEAR(ram->transform().localScale().z, 0.1f + 0.1f * EaseValue(Ease::OutSine, 0.3f), 1e-4);
    // The first scale is only 0.3 s old, and after six more frames it would still be running at
    // 0.9 s. A count of zero below therefore means that it was replaced, not that it ran out.
    HashTween::ScaleTo(*ram, {{"scale", Vector3(0.12f, 0.12f, 0.05f)}, {"time", 0.5f}, {"easetype", "linear"}});
    StepFrames(6, kStep);
    EXPECT_NEAR(ram->transform().localScale().z, 0.05f, 1e-4);
    EXPECT_EQ(HashTween::Count(*ram), 0);
}

// Receives the completion message of a hash tween by name.
class DoneReceiver : public Component {
    ENGINE_COMPONENT(DoneReceiver, Component)
public:
    int done = 0;
    void OnCloseCarriage() { ++done; }
};
// Binds the method to the name which the tweens below pass as a string in "oncomplete".
ENGINE_REGISTER(DoneReceiver) { t.Method("OnCloseCarriage", &DoneReceiver::OnCloseCarriage); }

TEST_F(TweenTest, HashCompletionByMethodNameGoesToTheObjectOrTheGivenTarget) {
    auto obj = SceneObject::Create("support");
    auto own = obj->AddComponent<DoneReceiver>();
    auto truck = SceneObject::Create("truck");
    auto other = truck->AddComponent<DoneReceiver>();
    // No target is given, so the message goes to the tweened object itself.
    HashTween::ScaleTo(*obj, {{"scale", Vector3(0.12f, 0.12f, 0.2f)},
                              {"time", 0.2f},
                              {"easetype", "linear"},
                              {"oncomplete", "OnCloseCarriage"}});
    auto second = SceneObject::Create("support2");
    // This object has no receiver of its own; "oncompletetarget" sends the message to the truck
    // instead. One call on each receiver shows that neither message reached both.
    HashTween::MoveAdd(
        *second,
        {{"amount", Vector3(0, 1, 0)}, {"time", 0.2f}, {"oncomplete", "OnCloseCarriage"}, {"oncompletetarget", truck}});
    StepFrames(3, kStep);
    EXPECT_EQ(own->done, 1);
    EXPECT_EQ(other->done, 1);
    EXPECT_EQ(obj->transform().localScale(), Vector3(0.12f, 0.12f, 0.2f));
    EXPECT_EQ(second->transform().position(), Vector3(0, 1, 0));
}

TEST_F(TweenTest, HashUnknownEaseIsLoggedAndScaleByMultiplies) {
    auto obj = SceneObject::Create("o");
    obj->transform().SetLocalScale(Vector3(2, 2, 2));
    // ScaleBy takes factors per axis: 2 * 0.5, 2 * 1 and 2 * 3 give (1, 2, 6). The unknown ease
    // name is logged at once, and the tween still runs to its end.
    HashTween::ScaleBy(*obj, {{"amount", Vector3(0.5f, 1, 3)}, {"easetype", "wobbly"}, {"time", 0.1f}});
    EXPECT_TRUE(log.Contains("unknown easetype \"wobbly\""));
    StepFrames(3, kStep);
    EXPECT_EQ(obj->transform().localScale(), Vector3(1, 2, 6));
}

}  // namespace
