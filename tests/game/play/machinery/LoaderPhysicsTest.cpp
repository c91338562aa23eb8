// The loader vehicle in the physics world, headless on the virtual clock: the jib and the shovel
// are parts of the vehicle's body whose colliders follow what the scripts do to them every step,
// so the lowered shovel pushes a loose box, a box resting in it is lifted and stays, and the
// keyboard drivers move both parts together with their colliders.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/sprite2d/UIItem.h"
#include "game/flow/MyGameManager.h"
#include "game/play/machinery/CollectOrOutRubbish.h"
#include "game/play/machinery/ControllerLoader.h"
#include "game/play/machinery/CraneJib.h"
#include "game/play/machinery/CraneJibControlSlider.h"
#include "game/play/machinery/Shovels.h"
#include "game/play/machinery/ShovelsControlSlider.h"
#include "game/play/machinery/TestMoveCar.h"
#include "tests/game/play/PlayTestKit.h"

using namespace engine;

namespace {

float Norm(float a) { return a >= 180 ? a - 360 : a; }

class LoaderPhysicsTest : public playtest::PlayTest {
protected:
    // The flat ground with a template on it: "LoaderCar" alone or "LoaderYard" (with its
    // sliders and buttons). `before` runs on the fresh tree before any frame.
    void Build(const char* templateName, const std::function<void()>& before = {}) {
        Scenes::SetBuildList({"FlatGround"});
        ASSERT_TRUE(LoadScene("FlatGround"));
        root = Instantiate(Templates::Load(templateName));
        ASSERT_TRUE(root);
        car = FindObjectOfType<Car>();
        jib = FindObjectOfType<CraneJib>();
        shovel = FindObjectOfType<Shovels>();
        ASSERT_TRUE(car && jib && shovel);
        floor = shovel->transform().Find("Bucket/BucketFloor");
        ASSERT_TRUE(floor);
        if (before) before();
    }
    Ref<SceneObject> Box(Vector3 at, float size, float mass = 1) {
        auto o = SceneObject::Create("Piece");
        o->tag = "Rubbish";  // what the vehicle's hit penalty lets pass
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(Vector3::one() * size);
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>()->mass = mass;
        return o;
    }
    // The floor's upper face under a ray cast straight down through its centre, or NaN when the
    // ray meets something else first.
    float FloorTopByRay() {
        const Vector3 c = floor->position();
        RaycastHit hit;
        if (!Physics::Raycast({c.x, c.y + 3, c.z}, Vector3::down(), hit, 10)) return std::nanf("");
        if (!hit.collider || hit.collider->gameObject().name != "BucketFloor") return std::nanf("");
        return hit.point.y;
    }
    // Where the floor's upper face lies straight above its centre, by the transforms (its own x
    // is the face's normal, half its thickness 0.03 m).
    float FloorTopByTransform() const { return floor->position().y + 0.03f / floor->right().y; }

    Ref<SceneObject> root;
    Ref<Car> car;
    Ref<CraneJib> jib;
    Ref<Shovels> shovel;
    Transform* floor = nullptr;
};

TEST_F(LoaderPhysicsTest, LoweredShovelDrivenIntoALooseBoxPushesIt) {
    // The jib is up when the world first sees the vehicle, so the bucket's colliders must follow
    // it down to meet a box that the raised bucket would pass over.
    Build("LoaderCar", [&] { jib->transform().SetLocalEulerAngles({-30, 0, 0}); });
    Seconds(1);
    EXPECT_NEAR(FloorTopByRay(), FloorTopByTransform(), 0.02f);
    EXPECT_GT(FloorTopByTransform(), 0.9f) << "raised";
    jib->dir = 1;
    jib->isActive = true;
    Seconds(5);
    EXPECT_NEAR(Norm(jib->transform().localEulerAngles().x), 6.3f, 1e-3f);
    EXPECT_LT(FloorTopByTransform(), 0.15f) << "lowered";
    EXPECT_NEAR(FloorTopByRay(), FloorTopByTransform(), 0.02f) << "the floor's collider came down with it";

    const float bodyFront = 1.6f;  // the body box's front, in the vehicle's frame
    auto box = Box({0, 0.2f, car->transform().position().z + 4.2f}, 0.4f);
    Seconds(0.5f);
    const Vector3 start = box->transform().position();
    car->SetMotoInput(1);
    float gapAtFirstPush = -1;
    for (int i = 0; i < 250 && gapAtFirstPush < 0; ++i) {
        Steps(1);
        if (Vector3::Distance(box->transform().position(), start) > 0.02f)
            gapAtFirstPush = box->transform().position().z - 0.2f - (car->transform().position().z + bodyFront);
    }
    ASSERT_GT(gapAtFirstPush, 0) << "the box never moved";
    EXPECT_GT(gapAtFirstPush, 1.0f) << "the bucket, well ahead of the body, met it first";
    Seconds(2);
    EXPECT_GT(box->transform().position().z - start.z, 1.0f);
    EXPECT_LT(box->transform().position().y, 0.5f) << "pushed along the ground";
    EXPECT_GT(box->transform().position().z, floor->position().z) << "ahead of the bucket";
}

TEST_F(LoaderPhysicsTest, BoxRestingOnTheShovelIsLiftedByTheSlidersAndStaysOnIt) {
    Build("LoaderYard");
    auto jibSlider = jib ? FindObjectOfType<CraneJibControlSlider>() : Ref<CraneJibControlSlider>();
    auto shovelSlider = FindObjectOfType<ShovelsControlSlider>();
    ASSERT_TRUE(jibSlider && shovelSlider);
    auto jibValue = jibSlider->GetComponent<SpriteSlider>();
    auto shovelValue = shovelSlider->GetComponent<SpriteSlider>();
    Steps(1);
    jibValue->SetValue(0);  // jib down
    EXPECT_EQ(shovelValue->value(), 0) << "the template's shovel sits at its maximum: flat";
    Seconds(4);
    EXPECT_NEAR(Norm(jib->transform().localEulerAngles().x), 6.3f, 1e-3f);
    EXPECT_NEAR(Norm(shovel->transform().localEulerAngles().z), 100, 1e-3f);
    EXPECT_NEAR(floor->right().y, 1, 1e-3f) << "the floor is level";

    auto box = Box(floor->position() + floor->right() * 0.25f, 0.4f);
    Seconds(1);
    const float restY = box->transform().position().y;
    EXPECT_NEAR(restY, FloorTopByTransform() + 0.2f, 0.03f) << "resting on the floor";

    auto inBucket = [&] {
        const Vector3 local = shovel->transform().InverseTransformPoint(box->transform().position());
        return local.magnitude() < 0.9f;
    };
    shovelValue->SetValue(1);  // curl in
    Seconds(2.5f);
    EXPECT_NEAR(Norm(shovel->transform().localEulerAngles().z), 55, 1e-3f);
    EXPECT_TRUE(inBucket());
    EXPECT_GT(box->transform().position().y, restY - 0.02f) << "curling holds the box";
    jibValue->SetValue(1);  // raise
    Seconds(3);
    EXPECT_NEAR(Norm(jib->transform().localEulerAngles().x), -30, 1e-3f);
    EXPECT_GT(box->transform().position().y, restY + 0.7f) << "lifted with the bucket";
    EXPECT_TRUE(inBucket());
    Seconds(2);
    EXPECT_TRUE(inBucket()) << "and it stays on";
    EXPECT_GT(box->transform().position().y, restY + 0.7f);
}

TEST_F(LoaderPhysicsTest, KeyboardDriversMoveTheJibAndTheShovelWithTheirColliders) {
    Build("LoaderCar");
    auto keys = car->gameObject().AddComponent<ControllerLoader>();
    keys->craneJib = jib;
    keys->shovels = shovel;
    Seconds(1);
    auto& in = InputSystem::Get();
    const float x0 = Norm(jib->transform().localEulerAngles().x);
    const float top0 = FloorTopByRay();
    in.PressKey(KeyCode::R);  // jib up at 12 degrees a second
    Seconds(2);
    in.ReleaseKey(KeyCode::R);
    Seconds(0.5f);
    EXPECT_NEAR(Norm(jib->transform().localEulerAngles().x), x0 - 24, 0.5f);
    EXPECT_GT(FloorTopByRay(), top0 + 0.3f);
    EXPECT_NEAR(FloorTopByRay(), FloorTopByTransform(), 0.02f);
    // The template's linkages are wired: the ram's rod rides its anchor on the jib and the hose
    // has stretched.
    auto* rod = car->transform().Find("TelescopicShaft_1");
    auto* rodAnchor = jib->transform().Find("JibRamPoint");
    ASSERT_TRUE(rod && rodAnchor);
    EXPECT_EQ(rod->position(), rodAnchor->position());
    auto* hose = car->transform().Find("Hose");
    ASSERT_TRUE(hose);
    EXPECT_GT(std::fabs(hose->localScale().z - 1), 0.05f);
    EXPECT_FALSE(log.Contains("Shovels: no")) << "every shaft reference is set";
    EXPECT_FALSE(log.Contains("Pipeline01:"));
    in.PressKey(KeyCode::T);  // shovel in at 20 a second
    Seconds(1);
    in.ReleaseKey(KeyCode::T);
    Seconds(0.5f);
    EXPECT_NEAR(Norm(shovel->transform().localEulerAngles().z), 80, 0.5f);
    in.PressKey(KeyCode::F);  // jib back down
    Seconds(1);
    in.ReleaseKey(KeyCode::F);
    Seconds(0.5f);
    EXPECT_NEAR(Norm(jib->transform().localEulerAngles().x), x0 - 12, 0.5f);
    EXPECT_NEAR(FloorTopByRay(), FloorTopByTransform(), 0.02f);

    // The test driver sets directions only; with both parts made active it steers them too.
    Destroy(keys.get());
    auto driver = car->gameObject().AddComponent<TestMoveCar>();
    driver->craneJib = jib;
    driver->shovels = shovel;
    driver->carTarget = car;
    driver->isCollectRubish = false;
    Steps(1);
    jib->isActive = shovel->isActive = true;
    jib->dir = shovel->dir = 0;
    const float x1 = Norm(jib->transform().localEulerAngles().x);
    const float z1 = Norm(shovel->transform().localEulerAngles().z);
    in.PressKey(KeyCode::G);  // jib down
    in.PressKey(KeyCode::F);  // shovel out
    Seconds(0.5f);
    in.ReleaseKey(KeyCode::G);
    in.ReleaseKey(KeyCode::F);
    Seconds(0.5f);
    EXPECT_NEAR(Norm(jib->transform().localEulerAngles().x), x1 + 6, 0.5f);
    EXPECT_NEAR(Norm(shovel->transform().localEulerAngles().z), z1 + 10, 0.5f);
    EXPECT_NEAR(FloorTopByRay(), FloorTopByTransform(), 0.02f);
}

// The controls as a finger uses them, through the in-level screen's camera position.
TEST_F(LoaderPhysicsTest, DraggingTheJibSliderUpRaisesTheJibAndHoldsTheOrbitWhileHeld) {
    Build("LoaderYard");
    auto cam = SceneObject::Create("Camera");
    cam->layer = 5;
    cam->transform().SetPosition({0, 300, -10});
    cam->AddComponent<SpriteCamera>()->cullingMask = 1 << 5;
    Seconds(1);
    auto slider = root->transform().Find("LoaderControls/CraneJibSlider");
    ASSERT_TRUE(slider);
    auto thumb = slider->Find("Thumb");
    ASSERT_TRUE(thumb);
    auto camera = cam->GetComponent<SpriteCamera>();
    const Vector2 top = spritetest::ScreenPointOf(slider->Find("Sign")->gameObject(), camera.get());
    spritetest::Press(thumb->gameObject());
    EXPECT_FALSE(MyGameManager::GetInstance()->SliderTouchIsActive) << "the orbit ignores this finger";
    spritetest::MoveTo(top);
    Steps(1);
    spritetest::Release();
    EXPECT_TRUE(MyGameManager::GetInstance()->SliderTouchIsActive);
    EXPECT_EQ(slider->gameObject().GetComponent<SpriteSlider>()->value(), 1);
    Seconds(2);
    EXPECT_NEAR(Norm(jib->transform().localEulerAngles().x), -30, 1e-3f) << "up to its highest";
    EXPECT_NEAR(FloorTopByRay(), FloorTopByTransform(), 0.02f);

    // Kept as it is: the slider writes the jib's angle every frame after the commands of the
    // vehicle's buttons, so with the slider down the collect button's raise does not show.
    const Vector2 centre = spritetest::ScreenPointOf(slider->gameObject(), camera.get());
    spritetest::Press(thumb->gameObject());
    spritetest::MoveTo(centre * 2 - top);
    Steps(1);
    spritetest::Release();
    EXPECT_EQ(slider->gameObject().GetComponent<SpriteSlider>()->value(), 0);
    Seconds(2);
    EXPECT_NEAR(Norm(jib->transform().localEulerAngles().x), 6.3f, 1e-3f);
    ExpectLogLine("to switch to \"Camera1\"");  // no in-level screen here
    ASSERT_TRUE(spritetest::Tap("CollectButton"));
    EXPECT_TRUE(jib->isActive);
    EXPECT_EQ(jib->dir, -1);
    Seconds(1);
    EXPECT_NEAR(Norm(jib->transform().localEulerAngles().x), 6.3f, 1e-3f);
}

}  // namespace
