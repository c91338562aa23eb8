// The drag orbit, the display-object drag, the followers and the developer test components.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/flow/MyGameManager.h"
#include "game/play/cameras/IsInCamera.h"
#include "game/play/cameras/MoveCamera.h"
#include "game/play/dev/Test01.h"
#include "game/play/dev/Test01_v2.h"
#include "game/play/dev/Test02.h"
#include "game/play/dev/Test02_v2.h"
#include "game/play/dev/Test03.h"
#include "game/play/dev/Test03_v2.h"
#include "game/play/dev/Test04_v2.h"
#include "game/play/dev/Test05.h"
#include "game/play/cameras/SmoothFollow_C.h"
#include "game/play/cameras/Test04.h"
#include "game/play/cameras/TouchGesture.h"
#include "tests/game/play/PlayTestKit.h"

using namespace engine;

namespace {

// Feeds touches to the input system and steps the game; the drag component turns them into yaw and
// pitch offsets on the orbit camera. The tests read those offsets, not the camera's position.
class OrbitDragTest : public playtest::PlayTest {
protected:
    // An orthographic main camera that maps a screen pixel to a world unit (origin at the centre),
    // an orbit camera on a parked car, and the drag orbit switched back on after its first frame.
    void SetUp() override {
        PlayTest::SetUp();
        auto car = CarOnGround({0, 0.05f, 0}, false);
        car->Rigid()->isKinematic = true;
        auto main = SceneObject::Create("main");
        main->tag = "MainCamera";
        auto cam = main->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 360;
        orbit = SceneObject::Create("orbit")->AddComponent<SmoothFollow_C>();
        drag = SceneObject::Create("drag")->AddComponent<Test04>();
        // The drag component switches itself off during its first frame. Enabling it before this
        // step would have no lasting effect, so the order of step and SetEnabled matters.
        Steps(1);
        EXPECT_FALSE(drag->enabled());
        drag->SetEnabled(true);
        gm = MyGameManager::GetInstance();
        // Both switches have to be on for a drag to turn the orbit: touchMove lets a touch start
        // one, and SliderTouchIsActive lets its moves reach the offsets. Single tests turn one of
        // them off.
        gm->touchMove = true;
        gm->SliderTouchIsActive = true;
        // A starting pitch between the bounds of 10 and 80 leaves room to move both ways.
        orbit->modify_x = 40;
        orbit->modify_y = 0;
    }
    InputSystem& in() { return InputSystem::Get(); }
    Ref<SmoothFollow_C> orbit;
    Ref<Test04> drag;
    Ref<MyGameManager> gm;
};

TEST_F(OrbitDragTest, TouchDragTurnsTheOrbitTwiceAsFarAsItMoves) {
    in().BeginTouch(0, {640, 360});
    Steps(1);
    EXPECT_TRUE(drag->flag);
    in().MoveTouch(0, {650, 363});  // 10 right, 3 up
    Steps(1);
    // offset = previous - current = (-10, -3): yaw -= 2*5*(-10), pitch += 2*5*(-3)
    EXPECT_NEAR(orbit->modify_y, 100, 1e-3f);
    // The pitch goes from 40 to 40 - 30 = 10, which is also its lower bound, so a longer upward
    // move would read 10 here as well.
    EXPECT_NEAR(orbit->modify_x, 10, 1e-3f);
    EXPECT_NEAR(drag->offset.x, -10, 1e-3f);
}

TEST_F(OrbitDragTest, PitchStopsAtItsBoundsAndYawHasNone) {
    in().BeginTouch(0, {640, 360});
    Steps(1);
    // Dragging up lowers the pitch offset (the step is the previous point minus the current).
    for (int i = 1; i <= 10; ++i) {
        // Each move is 50 left and 20 up. The yaw changes by -500 ten times, giving -5000 with no
        // wrapping at 360, while the pitch would lose 200 each time and stays at 10.
        in().MoveTouch(0, {640.0f - 50 * i, 360.0f + 20 * i});
        Steps(1);
    }
    EXPECT_EQ(orbit->modify_x, 10);
    EXPECT_NEAR(orbit->modify_y, -5000, 1e-2f);
    for (int i = 1; i <= 10; ++i) {
        // x remains at 140, where the first loop ended, so only the pitch changes. The finger
        // comes down 20 per step, which would add 200 each time, and the pitch stops at 80.
        in().MoveTouch(0, {140, 560.0f - 20 * i});
        Steps(1);
    }
    EXPECT_EQ(orbit->modify_x, 80);
}

TEST_F(OrbitDragTest, DrivingButtonHeldLeavesTheOffsetsButReleaseStillFades) {
    in().BeginTouch(0, {640, 360});
    Steps(1);
    in().MoveTouch(0, {660, 360});
    Steps(1);
    // 20 to the right has turned the yaw by 200 at this point. The next move of 40 is made with
    // the switch off and must not add to it.
    float yaw = orbit->modify_y;
    gm->SliderTouchIsActive = false;
    in().MoveTouch(0, {700, 360});
    Steps(1);
    EXPECT_EQ(orbit->modify_y, yaw);
    in().EndTouch(0);
    Steps(1);
    EXPECT_TRUE(drag->tweened);
    // The fade continues the last allowed step (-20 in x), shrinking over 2 s.
    EXPECT_GT(orbit->modify_y, yaw);
}

TEST_F(OrbitDragTest, FadeOutShrinksLinearlyForTwoSecondsAndANewTouchStopsIt) {
    in().BeginTouch(0, {640, 360});
    Steps(1);
    in().MoveTouch(0, {650, 360});
    Steps(1);
    in().EndTouch(0);
    Steps(1);
    // First fade step at tweenTime 0.02: 2*5*0.1*(-10)*(1 - 0.01) less yaw.
    float afterFirst = orbit->modify_y;
    // The release step already fades: 100 + 10 x 0.99 = 109.9.
    EXPECT_NEAR(afterFirst, 100 + 10 * (1 - 0.02f / 2), 1e-3f);
    float before = afterFirst;
    // Larger than any step of the fade, so the first comparison in the loop passes.
    float lastStep = 1000;
    // With the release step these 98 make 99 fading steps of 0.02 s, up to 1.98 s. Each still adds
    // something; at 2 s the factor 1 - t/2 reaches 0, so the loop stops just before that.
    for (int i = 0; i < 98; ++i) {
        Steps(1);
        float step = orbit->modify_y - before;
        EXPECT_LT(step, lastStep);  // shrinking
        EXPECT_GT(step, 0);
        lastStep = step;
        before = orbit->modify_y;
    }
    // Goes beyond the two seconds, so that the fade has ended whichever step notices it.
    Steps(5);
    EXPECT_FALSE(drag->tweened);
    float settled = orbit->modify_y;
    Steps(10);
    EXPECT_EQ(orbit->modify_y, settled);
    // Total fade: the sum of 10 * (1 - t/2) over t = 0.02 .. 1.98.
    EXPECT_NEAR(settled - 100, 10 * 99 * 0.5f, 1.0f);

    // A release followed by a new touch during the fade stops it at once.
    in().BeginTouch(1, {640, 360});
    Steps(1);
    in().MoveTouch(1, {650, 360});
    Steps(1);
    in().EndTouch(1);
    // Five steps are 0.1 s, far less than the two seconds of the fade, so it is still running when
    // the next touch arrives.
    Steps(5);
    in().BeginTouch(2, {100, 100});
    Steps(1);
    EXPECT_FALSE(drag->tweened);
}

TEST_F(OrbitDragTest, TouchBeganOutsideTheDragAreaStartsNoDragUntilAMoveInsideIt) {
    gm->touchMove = false;
    in().BeginTouch(0, {640, 360});
    Steps(1);
    EXPECT_FALSE(drag->flag);
    in().MoveTouch(0, {650, 360});
    Steps(1);
    // The move made while touchMove is off is lost and not saved up for later.
    EXPECT_EQ(orbit->modify_y, 0);
    gm->touchMove = true;
    in().MoveTouch(0, {660, 360});
    Steps(1);
    // The drag starts from a move, without a new touch, once touchMove is on.
    EXPECT_TRUE(drag->flag);
    // Checks that the orbit turns, not how far, so the point from which this first step is
    // measured is left open.
    EXPECT_NE(orbit->modify_y, 0);
}

class MouseOrbitDragTest : public OrbitDragTest {
protected:
    void SetUp() override {
        OrbitDragTest::SetUp();
        // Set after the base setup, so the shared objects are built and have had their first step
        // just as in the touch tests; only the input that follows is read from the mouse.
        Engine::Get().app().editor = true;  // the editor stand-in: mouse instead of touches
    }
};

TEST_F(MouseOrbitDragTest, MouseDragTurnsOnceAsFarAsItMoves) {
    in().MoveMouse({640, 360});
    in().PressMouse(0);
    Steps(1);
    in().MoveMouse({650, 363});
    Steps(1);
    // The mouse has no doubling: 5 x 10 = 50 of yaw, and 40 - 5 x 3 = 25 of pitch, against 100 and
    // 10 for the same way by touch.
    EXPECT_NEAR(orbit->modify_y, 50, 1e-3f);
    EXPECT_NEAR(orbit->modify_x, 25, 1e-3f);
    in().ReleaseMouse(0);
    Steps(1);
    EXPECT_TRUE(drag->tweened);
    // The fade uses the undoubled factor too: 0.1 x 10 x 5 x 0.99 = 4.95 on top of 50.
    EXPECT_NEAR(orbit->modify_y, 50 + 0.1f * 10 * 5 * (1 - 0.02f / 2), 1e-3f);
}

// ---- display drag, followers and test components ----------------------------------------------

class DisplayTest : public playtest::PlayTest {};

TEST_F(DisplayTest, DragTurnsTheObjectAndSnapsItsPitch) {
    struct Case {
        float startPitch;
        float expected;
    };
    // A pitch written as 100 reads back as 80 (yaw and roll turned half round), which snaps to
    // 70; pitches read back only in 0..90 and 270..360.
    for (auto c : {Case{300, 350}, Case{100, 70}, Case{20, 20}, Case{355, 355}, Case{270, 350}}) {
        SCOPED_TRACE(c.startPitch);
        auto shown = SceneObject::Create("shown");
        auto gesture = SceneObject::Create("gesture")->AddComponent<TouchGesture>();
        gesture->obj = shown;
        // Start so that one tiny step lands on the wanted pitch.
        shown->transform().SetLocalEulerAngles({c.startPitch, 30, 0});
        gesture->DragTo({0, 0, 0});  // no movement: offset 0
        Vector3 e = shown->transform().localEulerAngles();
        if (c.expected == c.startPitch) {
            EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.expected), 0, 0.01f);
        } else {
            EXPECT_NEAR(e.x, c.expected, 0.01f);
        }
        // The roll ends at 0 in each case, also for the pitch written as 100, whose roll read back
        // half turned before the drag.
        EXPECT_NEAR(e.z, 0, 0.01f);
    }
}

TEST_F(DisplayTest, DragStepRotatesByTheOffsetAndLogsIt) {
    auto shown = SceneObject::Create("shown");
    auto gesture = SceneObject::Create("gesture")->AddComponent<TouchGesture>();
    gesture->obj = shown;
    // Setting the previous point by hand stands in for the start of a touch, so DragTo has
    // something to measure from.
    gesture->firstTouchPos = {1, 0, 0};
    gesture->DragTo({0, 0, 0});  // offset (1, 0, 0): yaw by -10
    // One unit of offset turns the object by 10 degrees the other way, and -10 reads back as 350.
    EXPECT_NEAR(shown->transform().localEulerAngles().y, 350, 1e-3f);
    // The log shows the offset multiplied by 1000, hence 1000.0 for an offset of 1.
    EXPECT_TRUE(log.Contains("(1000.0, 0.0, 0.0)"));
    EXPECT_EQ(gesture->curPos, Vector3(0, 0, 0));
}

TEST_F(DisplayTest, FollowersTrackTheirTargets) {
    auto car = CarOnGround({3, 0.05f, 4}, false);
    car->Rigid()->isKinematic = true;
    auto a = SceneObject::Create("a");
    a->transform().SetPosition({1, 1, 1});
    auto t1 = a->AddComponent<Test01>();
    t1->car = car;
    auto b = SceneObject::Create("b");
    auto t2 = b->AddComponent<Test02>();
    t2->car = car;
    auto src = SceneObject::Create("src");
    src->transform().SetPosition({7, 8, 9});
    auto dst = SceneObject::Create("dst");
    auto t3 = SceneObject::Create("c")->AddComponent<Test03>();
    t3->ooo = src;
    t3->obj = dst;
    auto d = SceneObject::Create("d");
    auto t4 = d->AddComponent<Test04_v2>();
    t4->target = src;
    Steps(1);
    EXPECT_EQ(t1->aa, Vector3(1, 1, 1));
    // This follower takes over the car's position within one step, without easing.
    EXPECT_EQ(a->transform().position(), car->transform().position());
    EXPECT_EQ(dst->transform().position(), Vector3(7, 8, 9));
    EXPECT_NEAR(t4->aa, 0.02f, 1e-6f);
    // The fourth one starts at the origin and has gone 0.02 of the way to (7, 8, 9) after one
    // step, which is (0.14, 0.16, 0.18).
    EXPECT_NEAR(Vector3::Distance(d->transform().position(), Vector3(7, 8, 9) * 0.02f), 0, 1e-4f);
    // The second one is only checked after three more seconds, when it has to face the car; how
    // quickly it turns there is left open.
    Seconds(3);
    Vector3 toCar = (car->transform().position() - b->transform().position()).normalized();
    EXPECT_NEAR(Vector3::Distance(b->transform().forward(), toCar), 0, 1e-3f);
}

TEST_F(DisplayTest, FreeCameraMovesAlongTheWorldAxes) {
    auto o = SceneObject::Create("free");
    o->transform().SetEulerAngles({0, 90, 0});  // its own facing does not matter
    o->AddComponent<MoveCamera>();
    auto& in = InputSystem::Get();
    in.SetAxis("Vertical", 1);
    in.SetAxis("Horizontal", 0.5f);
    Steps(50);
    Vector3 p = o->transform().position();
    // Fifty steps of 0.02 s make one second, so full "Vertical" input moves it 3 towards -x and
    // half "Horizontal" input 1.5 towards +z. The tolerances are slightly wider than one step,
    // 0.06 and 0.03, so a first frame without movement still passes.
    EXPECT_NEAR(p.x, -3, 0.07f);    // left at 3 per second
    EXPECT_NEAR(p.z, 1.5f, 0.04f);  // forward at half speed
    EXPECT_NEAR(p.y, 0, 1e-5f);
}

TEST_F(DisplayTest, RenderFlagTellsWhetherTheObjectWasDrawnSinceTheLastFrame) {
    auto o = SceneObject::Create("seen");
    auto flag = o->AddComponent<IsInCamera>();
    Steps(2);
    EXPECT_FALSE(flag->isRendering);
    // Sent by hand in place of a real draw. The flag holds for the next step and drops on the one
    // after, so an object has to be drawn again every frame to stay marked.
    DispatchRenderCallback(*flag, RenderCallback::WillRenderObject);
    Steps(1);
    EXPECT_TRUE(flag->isRendering);
    Steps(1);
    EXPECT_FALSE(flag->isRendering);
}

TEST_F(DisplayTest, DeveloperComponentsLogWhatTheySay) {
    auto o = SceneObject::Create("dev");
    o->AddComponent<Test01_v2>()->UpadateAi();
    o->AddComponent<Test02_v2>()->UpadateAi();
    EXPECT_TRUE(log.Contains("Test01_v2UpadateAi"));
    EXPECT_TRUE(log.Contains("Test02_v2UpadateAi"));
    auto io = o->AddComponent<Test03_v2>();
    Steps(1);
    // Counted before IOTest runs, because that adds numbers of its own to the log, 100 among them.
    EXPECT_EQ(log.Count("10"), 2);
    io->IOTest();
    std::string path = Test03_v2::TestFilePath();
    // rfind with position 0 can only match at the very start, so this checks that the path begins
    // with the data folder.
    EXPECT_EQ(path.rfind(dataRoot(), 0), 0u);  // inside the game's own data folder
    EXPECT_EQ(std::filesystem::file_size(path), 256u);
    EXPECT_TRUE(log.Contains("100"));
    EXPECT_TRUE(log.Contains("2.34"));
}

TEST_F(DisplayTest, CountDownLogsAfterFiveSeconds) {
    SceneObject::Create("dev")->AddComponent<Test05>();
    Seconds(4.9f);
    EXPECT_FALSE(log.Contains("afagggggggggggggggg"));
    // 4.9 and 0.3 lie on either side of the five seconds. A count of 1 at 5.2 s also shows that
    // the message is not repeated each frame.
    Seconds(0.3f);
    EXPECT_EQ(log.Count("afagggggggggggggggg"), 1);
}

}  // namespace
