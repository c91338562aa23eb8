// The camera rig's collider for traffic: a kinematic trigger box named "CameraCtrl" that follows
// the chase camera, level, and whose moves reach the triggers it passes.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/cameras/CameraRigCollider.h"
#include "game/play/cameras/SmoothFollow.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Counts what enters and leaves its trigger.
class PassCounter : public Component {
    // Both handlers only count, and the name of the last visitor is kept, so a test can tell one
    // clean pass from repeated or missing events.
    ENGINE_COMPONENT(PassCounter, Component)
public:
    int entered = 0, left = 0;
    std::string last;

protected:
    void OnTriggerEnter(Collider& other) override {
        ++entered;
        last = other.gameObject().name;
    }
    void OnTriggerExit(Collider&) override { ++left; }
};

}  // namespace

ENGINE_REGISTER(PassCounter) {}

namespace {

class CameraRigColliderTest : public testing_support::EngineFixture {
protected:
    static constexpr float kStep = 0.02f;
    // The object stays inactive while it is put together, so the box, its trigger flag and the
    // target are all in place when the rig becomes active. A null target may be passed, which
    // leaves the rig to find a camera by itself.
    Ref<CameraRigCollider> Rig(const Ref<Transform>& target) {
        auto o = SceneObject::Create("Rig");
        o->SetActive(false);
        auto box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {10, 4, 10};
        auto rig = o->AddComponent<CameraRigCollider>();
        rig->target = target;
        o->SetActive(true);
        return rig;
    }
};

TEST_F(CameraRigColliderTest, IsNamedCameraCtrlRidesAKinematicBodyAndFollowsTheCameraLevel) {
    auto camera = SceneObject::Create("ChaseCamera");
    camera->transform().SetPositionAndRotation({5, 8, -20}, Quaternion::Euler(30, 45, 0));
    auto rig = Rig(Ref<Transform>(&camera->transform()));
    rig->offset = {0, -8, 10};
    EXPECT_EQ(rig->gameObject().name, "CameraCtrl");
    auto body = rig->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    StepFrames(1, kStep);
    // Only the camera's yaw turns the offset; its pitch of 30 must not. At yaw 45 the offset (0,
    // -8, 10) becomes about (7.07, -8, 7.07), so the rig belongs near (12.07, 0, -12.93).
    const Vector3 ahead = Quaternion::Euler(0, 45, 0) * Vector3(0, -8, 10);
    EXPECT_LT(Vector3::Distance(rig->transform().position(), Vector3(5, 8, -20) + ahead), 1e-3f);
    EXPECT_LT(Quaternion::Angle(rig->transform().rotation(), Quaternion::Euler(0, 45, 0)), 0.01f) << "no pitch";

    camera->transform().SetPositionAndRotation({40, 8, 0}, Quaternion::Euler(30, 90, 0));
    StepFrames(2, kStep);
    // A second pose shows that the rig keeps following after its first placement: at yaw 90 the
    // offset becomes (10, -8, 0) and the rig belongs at (50, 0, 0).
    const Vector3 right = Quaternion::Euler(0, 90, 0) * Vector3(0, -8, 10);
    EXPECT_LT(Vector3::Distance(rig->transform().position(), Vector3(40, 8, 0) + right), 1e-3f);
    EXPECT_LT(Quaternion::Angle(rig->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(CameraRigColliderTest, PassingTheCameraOverATriggerEntersAndLeavesIt) {
    auto marker = SceneObject::Create("Marker");
    marker->transform().SetPosition({0, 0.5f, 30});
    auto box = marker->AddComponent<BoxCollider>();
    box->isTrigger = true;
    auto counter = marker->AddComponent<PassCounter>();
    auto camera = SceneObject::Create("ChaseCamera");
    Rig(Ref<Transform>(&camera->transform()));
    StepFrames(2, kStep);
    // Nothing may overlap at the start, otherwise the single entry expected below would not come
    // from the camera's movement.
    EXPECT_EQ(counter->entered, 0);
    // The camera goes one unit per frame towards the marker at z = 30 and beyond, because a jump
    // over it could miss the overlap. The loop ends at the first exit; its limit of 60 units turns
    // a trigger that never fires into failed expectations instead of an endless run.
    for (int i = 0; i < 60 && counter->left == 0; ++i) {
        camera->transform().Translate({0, 0, 1}, Space::World);
        StepFrames(1, kStep);
    }
    EXPECT_EQ(counter->entered, 1);
    EXPECT_EQ(counter->last, "CameraCtrl");
    EXPECT_EQ(counter->left, 1);
}

TEST_F(CameraRigColliderTest, WithoutATargetItFindsTheChaseCamera) {
    // The camera has both the expected name and the chase component, so this test does not tell
    // which of the two the search goes by.
    auto camera = SceneObject::Create("ChaseCamera");
    camera->AddComponent<SmoothFollow>();
    camera->transform().SetPosition({3, 4, 5});
    auto rig = Rig(Ref<Transform>());
    StepFrames(2, kStep);
    EXPECT_EQ(rig->target, &camera->transform());
}

}  // namespace
