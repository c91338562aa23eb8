// The follow cameras: chase presets and step, the orbit camera's per-level start, view-preset
// buttons, the overhead clamp, the lifting root and the camera settings.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/flow/GameData.h"
#include "game/flow/MyGameManager.h"
#include "game/play/cameras/CameraFollow.h"
#include "game/play/cameras/CameraConfig.h"
#include "game/play/cameras/CameraCullByDistanceWithLayer.h"
#include "game/play/cameras/OrthoCameraSetter.h"
#include "game/play/cameras/ChangeViewBtns.h"
#include "game/play/cameras/SmoothFollow.h"
#include "game/play/cameras/SmoothFollow_C.h"
#include "game/play/cameras/VehicleSmoothCameraControl.h"
#include "tests/game/play/PlayTestKit.h"

using namespace engine;

namespace {

// Builds the follow cameras on bare objects without a level. The cameras find their vehicle by
// themselves during the first step, which is why most tests step once before they check anything.
class FollowCameraTest : public playtest::PlayTest {
protected:
    // A vehicle stand-in: an object tagged "Car" carrying a Car (as the in-level screen finds it).
    Ref<SceneObject> Vehicle(Vector3 at = {0, 0, 0}, float yaw = 0) {
        auto car = CarOnGround(at, false);
        car->transform().SetEulerAngles({0, yaw, 0});
        // A kinematic body is not moved by gravity or contacts, so the vehicle stands exactly
        // where a test puts it and the expected camera positions can be worked out from that.
        car->Rigid()->isKinematic = true;
        return Ref<SceneObject>(&car->gameObject());
    }
    // Fields that are not passed in keep the defaults of SmoothFollowData; a test sets the others
    // on the returned copy.
    static SmoothFollowData Preset(const std::string& name, float distance, float height = 5) {
        SmoothFollowData d;
        d.name = name;
        d.distance = distance;
        d.height = height;
        return d;
    }
};

TEST_F(FollowCameraTest, PresetLookupTakesTheFirstOfAName) {
    auto cam = SceneObject::Create("chase")->AddComponent<SmoothFollow>();
    // "Camera2" is in the list twice, with distances 20 and 30, so that a lookup, which takes the
    // first, can be told apart from a replacement, which changes both.
    cam->cameraList = {Preset("Camera1", 10), Preset("Camera2", 20), Preset("Camera2", 30), Preset("Camera3", 40)};
    cam->ChangeCameraByName("Camera2");
    EXPECT_EQ(cam->cameraName, "Camera2");
    EXPECT_EQ(cam->distance, 20);
    // An unknown name changes nothing and says so.
    cam->ChangeCameraByName("camera3");
    // The requested name differs from "Camera3" only in its first letter's case, so the match is
    // case-sensitive. The live values stay those of the last preset that was found.
    EXPECT_TRUE(log.Contains("没有这个名字的摄像头."));
    EXPECT_EQ(cam->cameraName, "Camera2");
    EXPECT_EQ(cam->distance, 20);
    // Replacing by name replaces every match.
    cam->FreashCameraData("Camera2", Preset("Camera2", 99));
    EXPECT_EQ(cam->cameraList[1].distance, 99);
    EXPECT_EQ(cam->cameraList[2].distance, 99);
    EXPECT_EQ(cam->cameraList[3].distance, 40);
    // A lookup that fails gives null, so a caller has to check the result before using it.
    EXPECT_EQ(cam->ReturnCamera("nope"), nullptr);
}

TEST_F(FollowCameraTest, PresetSwitchCopiesEveryLiveValue) {
    auto cam = SceneObject::Create("chase")->AddComponent<SmoothFollow>();
    // The numbers differ from one another, so a value copied into the wrong field shows up in the
    // checks below.
    SmoothFollowData d = Preset("Camera3", 7, 3);
    d.rotationDamping = 2;
    d.heightDamping = 4;
    d.distanceScale = 1.5f;
    d.angleOffset = 30;
    d.positionOffset = {1, 2, 3};
    d.rotationOffset = {10, 0, 0};
    d.isDetectWall = true;
    cam->cameraList = {d};
    cam->ChangeCameraByName("Camera3");
    EXPECT_EQ(cam->height, 3);
    EXPECT_EQ(cam->rotationDamping, 2);
    EXPECT_EQ(cam->heightDamping, 4);
    EXPECT_EQ(cam->distanceScale, 1.5f);
    EXPECT_EQ(cam->angleOffset, 30);
    EXPECT_EQ(cam->positionOffset, Vector3(1, 2, 3));
    EXPECT_EQ(cam->rotationOffset, Vector3(10, 0, 0));
    EXPECT_TRUE(cam->isDetectWall);
    // FadeChange applies the stored preset, or says there is none.
    cam->FadeChange();
    // With no stored preset FadeChange logs the same message as a failed lookup. A count of
    // exactly 1 also shows that the successful switch above logged nothing.
    EXPECT_EQ(log.Count("没有这个名字的摄像头."), 1);
    // The stored preset is not in cameraList, so FadeChange must apply the stored data itself and
    // not look its name up in the list.
    cam->sfdsave = Preset("Saved", 12);
    cam->FadeChange();
    EXPECT_EQ(cam->cameraName, "Saved");
    EXPECT_EQ(cam->distance, 12);
}

TEST_F(FollowCameraTest, ChaseStepPlacesTheCameraBehindAndAbove) {
    auto car = Vehicle({5, 0, 5}, 90);  // facing +x
    auto o = SceneObject::Create("chase");
    auto anchor = SceneObject::Create("AnchorPoint");
    anchor->transform().SetParent(&o->transform(), false);
    auto cam = o->AddComponent<SmoothFollow>();
    cam->distance = 6;
    cam->height = 2;
    cam->distanceScale = 0.5f;
    cam->positionOffset = {0, 1, 0};
    // No target is assigned here: the first step is what makes the camera find the tagged vehicle
    // and the anchor child.
    Steps(1);
    ASSERT_EQ(cam->target, car);
    cam->UpdateCamera(true);
    Vector3 carPos = car->transform().position();
    // The scale applies to both distance and height: 6 x 0.5 = 3 behind a car that faces +x, and 2
    // x 0.5 = 1 above it. The position offset of (0, 1, 0) does not show up here, as it belongs to
    // the anchor child.
    EXPECT_NEAR(Vector3::Distance(o->transform().position(), carPos + Vector3(-3, 1, 0)), 0, 1e-3f);
    // The camera looks straight at the vehicle's position, so its forward direction is the
    // normalized line from the camera to the car.
    EXPECT_NEAR(Vector3::Distance(o->transform().forward(), (carPos - o->transform().position()).normalized()), 0,
                1e-4f);
    // The anchor child was found and takes its offset when asked to jump.
    EXPECT_EQ(cam->AnchorPoint, anchor);
    cam->UpdateCamera(true);
    EXPECT_EQ(anchor->transform().localPosition(), Vector3(0, 1, 0));
}

TEST_F(FollowCameraTest, ChaseYawAndHeightEaseByTheirDamping) {
    auto car = Vehicle({0, 0, 0}, 0);
    auto o = SceneObject::Create("chase");
    auto cam = o->AddComponent<SmoothFollow>();
    cam->distance = 10;
    cam->height = 4;
    cam->rotationDamping = 5;
    cam->heightDamping = 5;
    Steps(1);
    // Jumping to the resting pose first gives the easing a known start; otherwise the step below
    // would also contain the approach from the origin.
    cam->UpdateCamera(true);
    float startHeight = o->transform().position().y;
    // The car turns round and rises: the camera follows a quarter of the way per step at 5 per
    // second over 0.05 s.
    car->transform().SetEulerAngles({0, 90, 0});
    car->transform().SetPosition(car->transform().position() + Vector3(0, 2, 0));
    StepFrames(1, 0.05f);
    // The fraction per step is damping x time = 5 x 0.05 = 0.25. The car rose by 2, so the camera
    // rises by 0.5.
    EXPECT_NEAR(o->transform().position().y, startHeight + 2 * 0.25f, 1e-2f);
    // The car turned by 90, so a quarter is 22.5 degrees. DeltaAngle brings the yaw read back into
    // the range -180 to 180 before it is compared.
    EXPECT_NEAR(Mathf::DeltaAngle(0, o->transform().eulerAngles().y), 90 * 0.25f, 1.5f);
}

TEST_F(FollowCameraTest, AnchorEasesToItsOffsetsAtTenPerSecondOfGameTime) {
    Vehicle();
    auto o = SceneObject::Create("chase");
    auto anchor = SceneObject::Create("AnchorPoint");
    anchor->transform().SetParent(&o->transform(), false);
    auto cam = o->AddComponent<SmoothFollow>();
    cam->positionOffset = {0, 2, 0};
    cam->rotationOffset = {0, 90, 0};
    StepFrames(1, 0.02f);  // finds the anchor; it stays where it is this frame
    ASSERT_EQ(cam->AnchorPoint, anchor);
    Transform& a = anchor->transform();
    EXPECT_EQ(a.localPosition(), Vector3::zero());
    StepFrames(1, 0.05f);  // half of the way: 10 x 0.05
    // The fraction is 0.5 of the offsets: y goes from 0 to 1 on its way to 2, and the yaw from 0
    // to 45 on its way to 90.
    EXPECT_NEAR(a.localPosition().y, 1, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(a.localRotation(), Quaternion::identity()), 45, 0.5f);
    StepFrames(1, 0.02f);  // a fifth of what is left
    // Each step covers a share of the remaining way, not of the whole: 10 x 0.02 = 0.2 of the 1
    // that is left, so y goes from 1 to 1.2.
    EXPECT_NEAR(a.localPosition().y, 1.2f, 1e-4f);
    Time::SetTimeScale(0);
    StepFrames(5, 0.05f);
    EXPECT_NEAR(a.localPosition().y, 1.2f, 1e-4f) << "no game time, no easing";
    // Game time has to run again before the last step, where 10 x 0.2 = 2 would overshoot the
    // offset if the fraction were not held at 1.
    Time::SetTimeScale(1);
    StepFrames(1, 0.2f);  // the fraction is held at 1
    EXPECT_NEAR(a.localPosition().y, 2, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(a.localRotation(), Quaternion::Euler(0, 90, 0)), 0, 0.1f);
}

TEST_F(FollowCameraTest, OrbitCameraStartsAtTheLevelsAngles) {
    struct Case {
        int level;
        float yaw, pitch;
    };
    // The first six levels have angles of their own. The other five share yaw 48 and pitch 41,
    // among them 0 and 106, so a level without its own pair still gets a usable start.
    for (auto c : {Case{1, -31, 35}, Case{6, -21, 43}, Case{37, -71.5f, 64.2f}, Case{43, -22, 63}, Case{97, 27, 51},
                   Case{104, 12, 67}, Case{4, 48, 41}, Case{20, 48, 41}, Case{101, 48, 41}, Case{0, 48, 41},
                   Case{106, 48, 41}}) {
        SCOPED_TRACE(c.level);
        // Both variables are left unset on purpose of the check: LevelAngles has to write both
        // outputs for every level in the table, including those that get the shared pair.
        float yaw, pitch;
        SmoothFollow_C::LevelAngles(c.level, yaw, pitch);
        EXPECT_EQ(yaw, c.yaw);
        EXPECT_EQ(pitch, c.pitch);
    }
}

TEST_F(FollowCameraTest, OrbitCameraPlacesItselfOnceAndKeepsItsWorldDirection) {
    // The level has to be chosen before the orbit camera's first step, because that is when it
    // takes its starting angles.
    MyGameManager::GetInstance()->curLevel = 37;
    auto car = Vehicle({0, 0, 0}, 0);
    auto o = SceneObject::Create("orbit");
    auto camera = o->AddComponent<Camera>();
    auto orbit = o->AddComponent<SmoothFollow_C>();
    orbit->distance = 55;  // the scene's value is replaced
    Steps(1);
    EXPECT_EQ(SmoothFollow_C::instance, orbit);
    EXPECT_EQ(orbit->modify_y, -71.5f);
    EXPECT_EQ(orbit->modify_x, 64.2f);
    EXPECT_EQ(orbit->distance, 30);
    EXPECT_EQ(orbit->oldDistance, 30);
    // Zero damping is what makes the camera keep its world direction; the change of modify_y
    // further down relies on it.
    EXPECT_EQ(orbit->rotationDamping, 0);
    EXPECT_EQ(camera->farClipPlane, 100);
    EXPECT_EQ(camera->fieldOfView, 50);
    Vector3 carPos = car->transform().position();
    // The camera stands 30 back along the view direction. At a pitch of 64.2 that is about 27
    // above the car and 13 to the side.
    Vector3 expected = carPos - Quaternion::Euler(64.2f, -71.5f, 0) * Vector3::forward() * 30;
    EXPECT_NEAR(Vector3::Distance(o->transform().position(), expected), 0, 1e-3f);

    // The vehicle turns and moves: the camera moves along without swinging round.
    Vector3 direction = (o->transform().position() - carPos).normalized();
    car->transform().SetEulerAngles({0, 120, 0});
    car->transform().SetPosition({10, 0, -4});
    orbit->modify_y = 0;  // stored, but with no damping it does not move the camera
    // Twenty steps leave time for a slow swing to show, not just a sudden one.
    Steps(20);
    Vector3 now = (o->transform().position() - car->transform().position());
    EXPECT_NEAR(now.magnitude(), 30, 1e-2f);
    EXPECT_NEAR(Vector3::Distance(now.normalized(), direction), 0, 1e-3f);
}

TEST_F(FollowCameraTest, ViewButtonsWriteTheOrbitOffsets) {
    Vehicle();
    auto flag = SceneObject::Create("flag");
    // The buttons find this object by its tag, as the check of changeCamere below shows; its name
    // plays no part in the test's setup of the buttons.
    flag->tag = "ChangeCamera";
    auto buttons = SceneObject::Create("buttons")->AddComponent<ChangeViewBtns>();
    // Before any orbit camera exists a press only logs.
    Steps(1);
    buttons->PressBtn01();
    EXPECT_TRUE(log.Contains("no orbit camera"));

    auto orbit = SceneObject::Create("orbit")->AddComponent<SmoothFollow_C>();
    // The orbit camera needs a step before a press can reach it.
    Steps(1);
    ASSERT_EQ(buttons->changeCamere, flag);
    // The pointer to a member function lets one loop press each of the five buttons against the
    // values it should write.
    struct Case {
        void (ChangeViewBtns::*press)();
        float yaw, pitch, distance;
    };
    // Presses only store offsets for yaw, pitch and distance. The first two buttons look down from
    // behind at 80 and 40; the other three share pitch 10 and distance 2 and differ in yaw alone.
    for (auto c : {Case{&ChangeViewBtns::PressBtn01, 0, 80, 0}, Case{&ChangeViewBtns::PressBtn02, 0, 40, 1},
                   Case{&ChangeViewBtns::PressBtn03, 180, 10, 2}, Case{&ChangeViewBtns::PressBtn04, 90, 10, 2},
                   Case{&ChangeViewBtns::PressBtn05, -90, 10, 2}}) {
        // Switched off before each press, so finding it active afterwards proves that this very
        // press switched it on.
        flag->SetActive(false);
        ((*buttons).*c.press)();
        EXPECT_EQ(orbit->modify_y, c.yaw);
        EXPECT_EQ(orbit->modify_x, c.pitch);
        EXPECT_EQ(orbit->modify_distance, c.distance);
        EXPECT_TRUE(flag->activeSelf());
    }
    buttons->PressBtn06();
    EXPECT_FALSE(flag->activeSelf());
    // The argument works the opposite way round to the flag object: false switches the object on,
    // and true switches it off, as button 6 does.
    buttons->ActiveFirstCamere(false);
    EXPECT_TRUE(flag->activeSelf());
    buttons->ActiveFirstCamere(true);
    EXPECT_FALSE(flag->activeSelf());
}

TEST_F(FollowCameraTest, OverheadCameraStaysWithinItsSquare) {
    auto target = SceneObject::Create("target");
    target->transform().SetPosition({0, 0, 20});
    auto god = SceneObject::Create("god");
    god->transform().SetPosition({0, 30, 0});
    struct Case {
        Vector3 from, to;
    };
    // x and z are held within -5 to 5, the changeValue, while the height comes from the god point.
    // So (-9, 12, 2) becomes (-5, 30, 2): x is cut, the own height of 12 is dropped and z stays.
    // The last case lies exactly on the corner and is kept.
    for (auto c : {Case{{7, 0, 0}, {5, 30, 0}}, Case{{3, 0, 0}, {3, 30, 0}}, Case{{-9, 12, 2}, {-5, 30, 2}},
                   Case{{1, 0, -6}, {1, 30, -5}}, Case{{5, 0, 5}, {5, 30, 5}}}) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.z);
        auto o = SceneObject::Create("overhead");
        o->transform().SetPosition(c.from);
        auto follow = o->AddComponent<CameraFollow>();
        follow->target = target;
        follow->godPoint = god;
        follow->changeValue = 5;
        follow->isGod = true;
        Steps(1);
        EXPECT_EQ(o->transform().position(), c.from);  // idle until SetIn
        follow->SetIn();
        Steps(1);
        EXPECT_EQ(o->transform().position(), c.to);
        // The view direction is measured from the clamped position, so the camera still faces the
        // target when it was held back at an edge.
        EXPECT_NEAR(Vector3::Distance(o->transform().forward(), (target->transform().position() - c.to).normalized()),
                    0, 1e-4f);
        // Each case builds its own camera, so the old one goes before the next is made.
        Destroy(o.get());
    }
}

TEST_F(FollowCameraTest, LiftingRootAlternatesBetweenItsPhases) {
    auto car = Vehicle({2, 0, 3});
    auto root = SceneObject::Create("root");
    auto lift = root->AddComponent<VehicleSmoothCameraControl>();
    // One cycle lasts 2.5 s: level with the car for 2 s, then 4 above it for 0.5 s. The phase
    // changes fall at 2.0, 2.5 and 4.5 s, and the samples below lie on either side of them.
    lift->upOffset = 4;
    lift->downfreshInterval = 2;
    lift->upfreshInterval = 0.5f;
    Steps(1);
    float carY = car->transform().position().y;
    // Each call moves the clock on by its argument before it reads the height, so the calls add up
    // and their order matters. The height is taken relative to the car.
    auto heightAt = [&](float seconds) {
        Seconds(seconds);
        return root->transform().position().y - carY;
    };
    EXPECT_NEAR(heightAt(1.9f), 0, 1e-4f);
    EXPECT_NEAR(heightAt(0.2f), 4, 1e-4f);  // 2.1 s
    EXPECT_NEAR(heightAt(0.3f), 4, 1e-4f);  // 2.4 s
    EXPECT_NEAR(heightAt(0.2f), 0, 1e-4f);  // 2.6 s
    EXPECT_NEAR(heightAt(2.0f), 4, 1e-4f);  // 4.6 s: up again
    EXPECT_EQ(root->transform().position().x, car->transform().position().x);
    // A halted older-set game freezes it.
    GameData::isStop = true;
    float frozen = lift->timeLeft;
    Seconds(1);
    EXPECT_EQ(lift->timeLeft, frozen);
    // isStop is static and outlives the objects of this test, so it is put back for whatever runs
    // next.
    GameData::isStop = false;
}

TEST_F(FollowCameraTest, CameraSettingsApplyOnTheirFirstFrame) {
    auto o = SceneObject::Create("cam");
    auto cam = o->AddComponent<Camera>();
    // Set before the first step, because layers without a distance of their own take the far
    // plane's value, as layer 9 does below.
    cam->farClipPlane = 300;
    o->AddComponent<CameraConfig>();
    auto cull = o->AddComponent<CameraCullByDistanceWithLayer>();
    cull->cullDistance[8] = 120;
    Steps(1);
    EXPECT_EQ(cam->aspect(), 1.6666f);
    EXPECT_EQ(cam->CullDistanceFor(8), 120);
    EXPECT_EQ(cam->CullDistanceFor(9), 300);
    // FreashData fills in the entries that were not set, such as 0, with the far plane's 300 and
    // keeps the 120 of layer 8. DefaultData, called after it, overwrites that one too, so the two
    // are not interchangeable.
    cull->FreashData();
    EXPECT_EQ(cull->cullDistance[0], 300);
    EXPECT_EQ(cull->cullDistance[8], 120);
    cull->DefaultData();
    EXPECT_EQ(cull->cullDistance[8], 300);
    EXPECT_EQ(cull->layerName.size(), 32u);
}

TEST_F(FollowCameraTest, OrthoSetterMatchesTheTargetResolution) {
    struct Case {
        int w, h;
        float size;
        Vector3 at;
    };
    // The orthographic size is half the height, 768 / 2 = 384, and the camera sits at half the
    // width and height, (512, 384). One world unit then equals one pixel and the lower left corner
    // of the view is the origin.
    for (auto c : {Case{1024, 768, 384, {512, 384, -1500}}, Case{1280, 720, 360, {640, 360, -1500}}}) {
        auto o = SceneObject::Create("ortho");
        auto cam = o->AddComponent<Camera>();
        auto setter = o->AddComponent<OrthoCameraSetter>();
        setter->targetWidth = c.w;
        setter->targetHeight = c.h;
        Steps(1);
        EXPECT_TRUE(cam->orthographic);
        EXPECT_EQ(cam->orthographicSize, c.size);
        EXPECT_EQ(cam->farClipPlane, 10000);
        EXPECT_EQ(o->transform().position(), c.at);
        // screenSize is static and the next case overwrites it, so it is checked inside the loop.
        EXPECT_EQ(OrthoCameraSetter::screenSize, Vector2(static_cast<float>(c.w), static_cast<float>(c.h)));
    }
}

}  // namespace
