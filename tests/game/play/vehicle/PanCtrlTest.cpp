// The on-screen steering wheel: grab, turn, clamp, release and spring-back.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/sprite2d/UICollider.h"
#include "game/flow/MyGameManager.h"
#include "game/play/vehicle/PanCtrl.h"
#include "tests/game/play/PlayTestKit.h"

using namespace engine;

namespace {

class PanCtrlTest : public playtest::PlayTest {
protected:
    // A sprite camera showing one world unit per pixel, the wheel at the screen's centre with a
    // 200-pixel hit box.
    void SetUp() override {
        PlayTest::SetUp();
        auto camObj = SceneObject::Create("UICamera");
        camObj->transform().SetPosition({0, 0, -10});
        auto cam = camObj->AddComponent<SpriteCamera>();
        // The size is half the view's height, so 360 stands for 720 pixels, which matches the
        // centre at (640, 360).
        cam->orthographicSize = 360;
        auto w = SceneObject::Create("Wheel");
        w->AddComponent<SpriteRenderer>();
        w->AddComponent<UICollider>()->size = {200, 200, 1};
        wheel = w->AddComponent<PanCtrl>();
        wheel->UIcamera = cam;
        // One frame runs here so that the wheel has found its centre and its sprite before a test
        // body starts.
        Steps(1);
        gm = MyGameManager::GetInstance();
    }
    InputSystem& in() { return InputSystem::Get(); }
    Ref<PanCtrl> wheel;
    Ref<MyGameManager> gm;
};

TEST_F(PanCtrlTest, FirstFrameFindsTheCentreAndDimsTheSprite) {
    EXPECT_EQ(wheel->panCenter, Vector2(640, 360));
    EXPECT_EQ(wheel->sprite->color, Color(1, 1, 1, 0.6f));
}

TEST_F(PanCtrlTest, FingerTurnsTheWheelCounterClockwisePositive) {
    // The finger lands 60 pixels right of the centre (640, 360), inside the hit box, which reaches
    // 100 pixels each way.
    in().BeginTouch(3, {700, 360});
    Steps(1);
    EXPECT_TRUE(wheel->isTouch);
    EXPECT_EQ(wheel->fId, 3);
    EXPECT_EQ(wheel->angle, 0);  // the grab frame turns nothing
    EXPECT_EQ(wheel->sprite->color, Color::white());
    EXPECT_FALSE(gm->SliderTouchIsActive);
    // The offset from the centre goes from (60, 0) to (50, 50), so the distance changes too, yet
    // just the direction counts.
    in().MoveTouch(3, {690, 410});  // 45 degrees round, counter-clockwise
    Steps(1);
    EXPECT_NEAR(wheel->angle, 45, 1e-3f);
    EXPECT_NEAR(wheel->transform().eulerAngles().z, 45, 1e-2f);
    in().MoveTouch(3, {700, 360});
    Steps(1);
    EXPECT_NEAR(wheel->angle, 0, 1e-3f);
}

TEST_F(PanCtrlTest, TouchOutsideTheWheelOrASecondFingerDoesNothing) {
    in().BeginTouch(0, {100, 100});
    Steps(1);
    EXPECT_FALSE(wheel->isTouch);
    EXPECT_TRUE(gm->SliderTouchIsActive);
    // The first finger is still down outside the wheel, so the grab must record the id of the
    // finger that hit it.
    in().BeginTouch(1, {700, 360});
    Steps(1);
    ASSERT_TRUE(wheel->isTouch);
    EXPECT_EQ(wheel->fId, 1);
    // The first finger moving round the wheel does not turn it, nor does its lifting free it.
    in().MoveTouch(0, {640, 420});
    in().EndTouch(0);
    Steps(2);
    EXPECT_TRUE(wheel->isTouch);
    EXPECT_EQ(wheel->angle, 0);
}

TEST_F(PanCtrlTest, AngleIsHeldAtTheLimit) {
    wheel->maxSteer = 90;
    in().BeginTouch(0, {700, 360});
    Steps(1);
    // The offsets (50, 50), (0, 60), (-50, 50) and (-60, 0) are 45 degrees apart. The third move
    // would make 135 degrees, so from there on the limit of 90 holds.
    const Vector2 path[] = {{690, 410}, {640, 420}, {590, 410}, {580, 360}};  // 180 degrees round
    for (Vector2 p : path) {
        in().MoveTouch(0, p);
        Steps(1);
    }
    EXPECT_EQ(wheel->angle, 90);
}

TEST_F(PanCtrlTest, ReleasedWheelSpringsBackOnUnscaledTime) {
    in().BeginTouch(0, {700, 360});
    Steps(1);
    in().MoveTouch(0, {640, 420});  // 90 degrees
    Steps(1);
    ASSERT_NEAR(wheel->angle, 90, 1e-3f);
    // With the scale at zero a spring driven by scaled time would stand still.
    Time::SetTimeScale(0);
    in().EndTouch(0);
    Steps(1);
    EXPECT_FALSE(wheel->isTouch);
    EXPECT_TRUE(gm->SliderTouchIsActive);
    EXPECT_NEAR(wheel->angle, 89, 1e-3f);  // the release frame springs back already
    Seconds(1.0f);
    // The wheel falls 50 degrees in a second, from 89 to 39. The next 0.8 seconds would take 40,
    // so it must stop at exactly 0 and not swing past.
    EXPECT_NEAR(wheel->angle, 39, 0.05f);
    Seconds(0.8f);
    EXPECT_EQ(wheel->angle, 0);
    Time::SetTimeScale(1);
}

TEST_F(PanCtrlTest, EndOfTheLevelSpringsBackAndLeavesTheOrbitFlagAlone) {
    in().BeginTouch(0, {700, 360});
    Steps(1);
    in().MoveTouch(0, {640, 420});
    Steps(1);
    // The finger is still down here, so the fall from 90 to 89 comes from the end of the level and
    // not from a release.
    gm->isWin = true;
    Steps(1);
    EXPECT_NEAR(wheel->angle, 89, 1e-3f);
    // The grab put the flag down; a normal release would raise it again, this path does not.
    EXPECT_FALSE(gm->SliderTouchIsActive);
    gm->isWin = false;
}

}  // namespace
