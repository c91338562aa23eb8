/*
 * Checks tweens that move, scale, size, turn or colour an object as it is shown or hidden, alone
 * or as a named group. Show writes its start pose at once unless it is relative, waits its delay
 * and then tweens; the snaps SetShow, SetTarget and SetHide stop the tween and write a pose
 * directly. The message to the object runs on a timer of its own, which a snap leaves alone. A
 * completed show can start another group, at once or after a delay. The tests step frames of fixed
 * length, so each check falls at a known time.
 */
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/ui/UIFixture.h"
#include "ui/UITween.h"

using namespace engine;

namespace {

// Counts the show and hide messages its object receives.
class MessageCounter : public Component {
    ENGINE_COMPONENT(MessageCounter, Component)
public:
    int shows = 0, hides = 0;
    void MORUUIShow() { ++shows; }
    void MORUUIHide() { ++hides; }
};
// Registering the methods under these names lets the tween's messages find them, as nothing here
// calls them directly.
ENGINE_REGISTER(MessageCounter) {
    t.Method("MORUUIShow", &MessageCounter::MORUUIShow);
    t.Method("MORUUIHide", &MessageCounter::MORUUIHide);
}

class UITweenTest : public uitest_support::UIFixture {
protected:
    // A position tween on a panel: start (0, -100), shown (0, 0), hidden (0, 300); 0.5 s, linear.
    Ref<UITween> MovingPanel(const char* name, const char* group = "panel") {
        auto r = Panel(name, Root(), {0, 0}, {100, 100});
        auto t = r->gameObject().AddComponent<UITween>();
        t->tweenName = group;
        t->showStartPosition = Vector3(0, -100, 0);
        t->showTargetPosition = Vector3(0, 0, 0);
        t->hidePosition = Vector3(0, 300, 0);
        return t;
    }
    static Vector3 Pos(const Ref<UITween>& t) { return t->GetRectTrandform()->anchoredPosition3D(); }
    // Ten steps make up the 0.5 s of a tween. Tests that want its end run 11, so rounding in the
    // summed time can't leave it just short.
    static constexpr float kStep = 0.05f;
};

TEST_F(UITweenTest, ShowJumpsToTheStartWaitsItsDelayAndMovesOnUnscaledTime) {
    auto t = MovingPanel("Panel");
    t->showDelayTime = 0.2f;
    Time::SetTimeScale(0);  // a paused game: the panel still moves
    t->Show();
    EXPECT_EQ(Pos(t), Vector3(0, -100, 0));
    // The flag is set from the call on, so the delay counts as tweening too.
    EXPECT_TRUE(t->isTweening);
    EXPECT_TRUE(t->isShow);
    EXPECT_FALSE(t->isHide);
    StepFrames(3, kStep);  // inside the delay
    EXPECT_EQ(Pos(t), Vector3(0, -100, 0));
    StepFrames(6, kStep);  // 0.25 s of the 0.5 s tween
    // Halfway from -100 to 0.
    EXPECT_NEAR(Pos(t).y, -50, 1e-3);
    StepFrames(6, kStep);
    EXPECT_EQ(Pos(t), Vector3(0, 0, 0));
    EXPECT_FALSE(t->isTweening);
}

TEST_F(UITweenTest, ScaledTimeTweensStandStillWhilePaused) {
    auto t = MovingPanel("Panel");
    t->ignoreTimeScale = false;
    Time::SetTimeScale(0);
    t->Show();
    // One second of real time, twice the length of the tween. The start pose is written all the
    // same, because that happens in Show and not in a frame.
    StepFrames(20, kStep);
    EXPECT_EQ(Pos(t), Vector3(0, -100, 0));
    EXPECT_TRUE(t->isTweening);
}

TEST_F(UITweenTest, RelativeShowMovesByTheTargetFromWhereItIs) {
    auto t = MovingPanel("Panel");
    // The target becomes an offset and the start position is ignored: (10, 0) + (5, 20) = (15,
    // 20).
    t->isRelated = true;
    t->showTargetPosition = Vector3(5, 20, 0);
    t->GetRectTrandform()->SetAnchoredPosition3D(Vector3(10, 0, 0));
    t->Show();
    EXPECT_EQ(Pos(t), Vector3(10, 0, 0));  // no snap
    StepFrames(11, kStep);
    EXPECT_EQ(Pos(t), Vector3(15, 20, 0));
}

TEST_F(UITweenTest, HideStartsFromTheShownPoseEvenMidShow) {
    auto t = MovingPanel("Panel");
    t->Show();
    StepFrames(3, kStep);
    t->Hide();
    // After 0.15 s the show is still well below its target, so Hide itself has to write the shown
    // pose.
    EXPECT_EQ(Pos(t), Vector3(0, 0, 0));
    EXPECT_TRUE(t->isHide);
    StepFrames(5, kStep);
    // Both tweens run: the show's last write and the hide's fight; the hide ends last.
    StepFrames(10, kStep);
    EXPECT_EQ(Pos(t), Vector3(0, 300, 0));
}

TEST_F(UITweenTest, ShowMessageComesWhenTheDelayEndsAndASnapDoesNotCancelIt) {
    auto t = MovingPanel("Panel");
    auto counter = t->gameObject().AddComponent<MessageCounter>();
    // The message is due at 0.3 s. The first check comes at 0.2 s, the snap follows, and the next
    // check comes at 0.35 s.
    t->showDelayTime = 0.3f;
    t->showTime = 1;
    t->Show();
    StepFrames(4, kStep);
    EXPECT_EQ(counter->shows, 0);
    // Ends the tween and its flag, but the message timer goes on.
    t->SetHide();
    EXPECT_FALSE(t->isTweening);
    EXPECT_EQ(Pos(t), Vector3(0, 300, 0));
    StepFrames(3, kStep);
    EXPECT_EQ(counter->shows, 1);
    EXPECT_EQ(Pos(t), Vector3(0, 300, 0));  // the show tween was killed by the snap
    t->hideDelayTime = 0;
    t->Hide();
    StepFrames(1, kStep);
    EXPECT_EQ(counter->hides, 1);
}

TEST_F(UITweenTest, SnapsWriteTheirPoseAndFlags) {
    auto t = MovingPanel("Panel");
    t->SetTarget();
    EXPECT_EQ(Pos(t), Vector3(0, 0, 0));
    EXPECT_TRUE(t->isShow);
    t->SetShow();
    // SetShow writes the start pose and not the shown one, which is the work of SetTarget.
    EXPECT_EQ(Pos(t), Vector3(0, -100, 0));
    EXPECT_TRUE(t->isShow);  // left as it was
    t->SetHide();
    EXPECT_TRUE(t->isHide);
    EXPECT_FALSE(t->isShow);
    EXPECT_EQ(Pos(t), Vector3(0, 300, 0));
}

TEST_F(UITweenTest, EndlessShowNeverCompletesOrChainsUntilASnap) {
    auto t = MovingPanel("Panel", "spin");
    // A loop count of -1 repeats without end, so the completion that would start the next group
    // isn't reached.
    t->showLoopTime = -1;
    t->useTweenOverCall = true;
    t->ShowOverNextIDToPlayer = "next";
    auto next = MovingPanel("Next", "next");
    t->Show();
    // 3 s, six times the length of one pass.
    StepFrames(60, kStep);
    EXPECT_TRUE(t->isTweening);
    EXPECT_TRUE(UITween::GetIsTweening("spin"));
    EXPECT_FALSE(next->isTweening);
    // The snap reaches the tween through its group name and stops it. The later frames confirm
    // that nothing moves the panel away from its start.
    UITween::SetTweenShow("spin");
    EXPECT_FALSE(UITween::GetIsTweening("spin"));
    StepFrames(5, kStep);
    EXPECT_EQ(Pos(t), Vector3(0, -100, 0));
    EXPECT_FALSE(UITween::GetIsTweening("nobody"));
}

TEST_F(UITweenTest, ZeroChainDelayStartsTheNextGroupInTheCompletionAndOncePerMember) {
    struct Case {
        float chainDelay;
        // With a delay of 0 the next group is already tweening when the completing frame ends;
        // even 0.0001 s puts it off to a later frame.
        bool startedInTheCompletionFrame;
    };
    for (auto c : {Case{0, true}, Case{0.0001f, false}}) {
        SCOPED_TRACE(c.chainDelay);
        auto a1 = MovingPanel("A1", "first");
        auto a2 = MovingPanel("A2", "first");
        // Both members name the same next group, and each starts it on its own completion, so B is
        // shown twice.
        for (auto& a : {a1, a2}) {
            a->useTweenOverCall = true;
            a->ShowOverNextIDToPlayer = "second";
            a->ShowOverNextIDToPlayerDelay = c.chainDelay;
        }
        auto b = MovingPanel("B", "second");
        b->isRelated = true;  // each start adds its own tween: two starts move twice as far
        b->showTargetPosition = Vector3(10, 0, 0);
        b->showTime = 0.25f;
        auto counter = b->gameObject().AddComponent<MessageCounter>();
        UITween::ShowTween("first");
        StepFrames(2, 0.25f);  // exactly the show time: completes in this frame's tween pass
        EXPECT_FALSE(a1->isTweening);
        EXPECT_EQ(b->isTweening, c.startedInTheCompletionFrame);
        StepFrames(3, 0.25f);
        EXPECT_EQ(counter->shows, 2);
        // Two relative moves of 10 add up. A single start would end at 10.
        EXPECT_NEAR(Pos(b).x, 20, 1e-3);
        // Groups are looked up by name across the scene, so members left over would join the next
        // case.
        for (auto& o : {a1, a2, b}) Destroy(&o->gameObject());
        StepFrames(1, 0.25f);
    }
}

TEST_F(UITweenTest, NonZeroChainDelayWaitsAndCanHideTheNextGroup) {
    auto a = MovingPanel("A", "first");
    a->useTweenOverCall = true;
    a->ShowOverNextIDToPlayer = "second";
    a->ShowOverNextIDToPlayerDelay = 0.25f;
    a->showOverIsUseShow = false;  // hide the next group
    auto b = MovingPanel("B", "second");
    // Puts B in the shown pose without a tween, so the later hide has something to move.
    b->SetTarget();
    UITween::ShowTween("first");
    // 0.55 s: the show ended at 0.5 s, but the chain delay runs until 0.75 s.
    StepFrames(11, kStep);
    EXPECT_FALSE(b->isTweening);
    EXPECT_FALSE(b->isHide);
    // Now at 0.8 s, past the delay.
    StepFrames(5, kStep);
    EXPECT_TRUE(b->isHide);
    EXPECT_TRUE(b->isTweening);
    // Enough for the hide's own tween to finish.
    StepFrames(11, kStep);
    EXPECT_EQ(Pos(b), Vector3(0, 300, 0));
}

TEST_F(UITweenTest, ChainDelayRunsOnTheClockOfItsTween) {
    struct Case {
        bool ignoreTimeScale;
        // A chain delay uses the same clock as the tween it follows: real time runs on in a pause,
        // game time stands still.
        bool startsWhilePaused;
    };
    for (auto c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.ignoreTimeScale ? "real time" : "game time");
        Time::SetTimeScale(1);
        auto a = MovingPanel("A", "first");
        a->ignoreTimeScale = c.ignoreTimeScale;
        a->useTweenOverCall = true;
        a->ShowOverNextIDToPlayer = "second";
        a->ShowOverNextIDToPlayerDelay = 0.25f;
        auto b = MovingPanel("B", "second");
        UITween::ShowTween("first");
        // The pause has to wait for this moment, because at time scale 0 a tween on game time
        // would not finish at all.
        ASSERT_TRUE(StepUntil([&] { return !a->isTweening; }, 1, kStep));
        Time::SetTimeScale(0);  // the game pauses as the first group ends
        // 0.5 s of real time, twice the chain delay.
        StepFrames(10, kStep);
        EXPECT_EQ(b->isShow, c.startsWhilePaused);
        Time::SetTimeScale(1);
        // 0.3 s with the game running again covers the whole 0.25 s delay, which made no progress
        // in the pause.
        StepFrames(6, kStep);
        EXPECT_TRUE(b->isShow) << "started once the delay has passed on its clock";
        for (auto& o : {a, b}) Destroy(&o->gameObject());
        StepFrames(1, kStep);
    }
}

TEST_F(UITweenTest, GroupOperationsReachActiveMembersAcrossTheSceneOnly) {
    auto a = MovingPanel("A", "winOverButton");
    auto b = MovingPanel("B", "winOverButton");
    auto hidden = MovingPanel("Hidden", "winOverButton");
    auto other = MovingPanel("Other", "elsewhere");
    // Inactive members are passed over by the group calls, so this one keeps its flags.
    hidden->gameObject().SetActive(false);
    UITween::SetTweenHide("winOverButton");
    EXPECT_EQ(Pos(a), Vector3(0, 300, 0));
    EXPECT_EQ(Pos(b), Vector3(0, 300, 0));
    EXPECT_FALSE(hidden->isHide);
    EXPECT_FALSE(other->isHide);
    UITween::ShowTween("winOverButton");
    EXPECT_TRUE(UITween::GetIsTweening("winOverButton"));
    StepFrames(11, kStep);
    EXPECT_EQ(Pos(a), Vector3(0, 0, 0));
    EXPECT_FALSE(UITween::GetIsTweening("winOverButton"));
    UITween::SetTweenTarget("winOverButton");
    // The name matches no group, so the call changes nothing and raises no error.
    UITween::HideTween("winoverbutton");  // names are case-sensitive
    EXPECT_FALSE(a->isHide);
}

TEST_F(UITweenTest, FirstFrameAutoPlayAndAutoPlayThisIdShowTwice) {
    auto t = MovingPanel("Panel", "intro");
    auto counter = t->gameObject().AddComponent<MessageCounter>();
    // The two flags act separately: each calls for a show in the first frame, and neither checks
    // whether the other has done so.
    t->autoPlay = true;
    t->autoPlayThisID = true;
    StepFrames(2, kStep);
    EXPECT_EQ(counter->shows, 2);
    EXPECT_TRUE(t->isTweening);
}

TEST_F(UITweenTest, DestroyedObjectDuringTheDelayEndsQuietly) {
    auto t = MovingPanel("Panel", "gone");
    t->showDelayTime = 0.5f;
    t->useTweenOverCall = true;
    t->ShowOverNextIDToPlayer = "after";
    auto after = MovingPanel("After", "after");
    t->Show();
    StepFrames(2, kStep);
    Destroy(&t->gameObject());
    // 1.5 s, well past the delay and the show time together. A timer that outlived its object
    // would have started the next group or logged an error by now.
    StepFrames(30, kStep);
    EXPECT_FALSE(after->isTweening);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_FALSE(UITween::GetIsTweening("gone"));
    // The destroyed object leaves no tween behind in the system either.
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(UITweenTest, EachKindTweensItsProperty) {
    auto r = Panel("Item", Root(), {0, 0}, {10, 10});
    // Four tweens share one object. They don't disturb each other, as each kind writes a different
    // property.
    auto scale = r->gameObject().AddComponent<UITween>();
    scale->tweenType = UITween::UITweenType::uiScale;
    scale->showStartScale = Vector3(0, 0, 0);
    scale->showTargetScale = Vector3(2, 2, 2);
    auto size = r->gameObject().AddComponent<UITween>();
    size->tweenType = UITween::UITweenType::uiRectTransfrom;
    size->showStartSize = Vector2(10, 10);
    size->showTargetSize = Vector2(110, 60);
    auto rot = r->gameObject().AddComponent<UITween>();
    rot->tweenType = UITween::UITweenType::uiRotate;
    rot->showStartAngle = Vector3(0, 0, 350);
    rot->showTargetAngle = Vector3(0, 0, 10);  // the short way, through 0
    auto colour = r->gameObject().AddComponent<UITween>();
    colour->tweenType = UITween::UITweenType::uiColor;
    colour->showStartColor = Color(1, 0, 0, 0);
    colour->showTargetColor = Color(1, 0, 0, 1);
    for (auto& t : {scale, size, rot, colour}) t->Show();
    // Half of the 0.5 s: scale 0 to 2 is at 1, width 10 to 110 at 60, and alpha at 0.5.
    StepFrames(5, kStep);
    EXPECT_NEAR(r->transform().localScale().x, 1, 1e-3);
    EXPECT_NEAR(r->sizeDelta().x, 60, 1e-3);
    // The turn from 350 to 10 is 20 degrees the short way, so its middle is 0. The angle may read
    // as 0 or close to 360, and DeltaAngle treats both alike.
    EXPECT_NEAR(Mathf::DeltaAngle(0, r->transform().localEulerAngles().z), 0, 0.01f);
    EXPECT_NEAR(r->gameObject().GetComponent<Image>()->color.a, 0.5f, 1e-3);
    StepFrames(6, kStep);
    EXPECT_EQ(r->sizeDelta(), Vector2(110, 60));
}

TEST_F(UITweenTest, SpriteColourKindTweensTheSpriteRenderer) {
    auto o = SceneObject::Create("Star");
    auto sprite = o->AddComponent<SpriteRenderer>();
    auto t = o->AddComponent<UITween>();
    t->tweenType = UITween::UITweenType::uiColor;
    // Sends the colour to the sprite renderer; this object has no Image to tint.
    t->isSprite = true;
    t->showStartColor = Color(1, 1, 1, 0);
    t->showTargetColor = Color(1, 1, 1, 1);
    t->isTransfromPosition = true;
    t->Show();
    StepFrames(5, kStep);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3);
    t->SetHide();  // kills the sprite's colour tween and writes the hidden colour (all 0)
    StepFrames(5, kStep);
    EXPECT_EQ(sprite->color, Color(0, 0, 0, 0));
}

TEST_F(UITweenTest, TransformPositionKindMovesTheLocalPosition) {
    auto o = SceneObject::Create("Window");
    auto t = o->AddComponent<UITween>();
    // Writes the transform's local position, which also works for an object without a rectangle.
    t->isTransfromPosition = true;
    t->showStartPosition = Vector3(8.3f, 0, -15);
    t->showTargetPosition = Vector3(4.53f, 0, -15);
    t->Show();
    StepFrames(11, kStep);
    EXPECT_EQ(o->transform().localPosition(), Vector3(4.53f, 0, -15));
    t->Show();
    StepFrames(3, kStep);
    t->SetTarget();  // stops the transform's tween though the object has no rectangle
    StepFrames(10, kStep);
    EXPECT_EQ(o->transform().localPosition(), Vector3(4.53f, 0, -15));
}

TEST_F(UITweenTest, UnknownKindOnlySendsTheMessage) {
    auto t = MovingPanel("Panel");
    auto counter = t->gameObject().AddComponent<MessageCounter>();
    // With this kind there is no property to tween: Show sets isShow and sends the message, but
    // writes no pose.
    t->tweenType = static_cast<UITween::UITweenType>(7);
    t->Show();
    EXPECT_FALSE(t->isTweening);
    // Still where the panel was made, not at the start position of -100.
    EXPECT_EQ(Pos(t), Vector3(0, 0, 0));
    StepFrames(1, kStep);
    EXPECT_EQ(counter->shows, 1);
    t->SetTarget();
    EXPECT_TRUE(t->isShow);  // left from Show
    t->SetHide();
    EXPECT_FALSE(t->isHide);  // snaps do nothing at all for this kind
}

TEST_F(UITweenTest, CurveEaseReplacesTheNamedOne) {
    auto t = MovingPanel("Panel");
    // With this flag set the curve is used in place of the named ease.
    t->useShowAnmation = true;
    t->showAnimationCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});  // arrives at half time
    t->Show();
    // Half the tween's time, where a linear ease would still be at -50. The curve has already
    // reached 1 there, so the panel is at its target.
    StepFrames(5, kStep);
    EXPECT_NEAR(Pos(t).y, 0, 1e-3);
}

TEST_F(UITweenTest, SettingsComeFromTheSceneFile) {
    // Enum settings are written by name and vectors as arrays.
    const Json file = Json::parse(R"({"objects": [{"$id": 1, "name": "Btn",
        "components": [{"$type": "RectTransform"}, {"$type": "Image"},
            {"$type": "UITween", "tweenType": "uiScale", "tweenName": "woboShake", "showTime": 0.2,
             "showEase": "OutBack", "showLoopType": "Yoyo", "showLoopTime": 2, "ignoreTimeScale": false,
             "showStartScale": [1, 1, 1], "showTargetScale": [1.2, 1.2, 1], "autoPlay": true}]}]})");
    auto roots = assets::ReadTrees(file, *canvasObject->scene(), &Root().transform(), "test", true);
    ASSERT_EQ(roots.size(), 1u);
    auto t = roots[0]->GetComponent<UITween>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tweenType, UITween::UITweenType::uiScale);
    EXPECT_EQ(t->showEase, Ease::OutBack);
    EXPECT_EQ(t->showLoopType, LoopType::Yoyo);
    StepFrames(1, kStep);  // first frame: autoPlay
    EXPECT_TRUE(UITween::GetIsTweening("woboShake"));
    // Ten frames in all make 0.5 s. Two Yoyo passes of 0.2 s, out and back, end after 0.4 s at the
    // start scale.
    StepFrames(9, kStep);
    EXPECT_FALSE(t->isTweening);
    EXPECT_EQ(roots[0]->transform().localScale(), Vector3(1, 1, 1));  // there and back
}

}  // namespace
