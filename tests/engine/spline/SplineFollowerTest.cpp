/*
 * Tests a follower that moves its object along a spline, where position is the share of the path's
 * length already covered, from 0 to 1. Most tests step frames of a fixed length so that the
 * distance can be worked out by hand; the table of end behaviours calls Advance directly with its
 * own time step. The object's place is compared with what the spline gives for the follower's
 * position, which ties the two together. The last test builds the same components from scene data.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineFollower.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The bent road has unequal segments on purpose. By length the corner lies at 10 / 40 = 0.25; if
// segments counted equally it would be at 0.5, so the tests can tell the two measures apart.
class SplineFollowerTest : public testing_support::EngineFixture {
protected:
    SplineFollowerTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        Ref<SceneObject> o = SceneObject::Create("Path");
        road = o->AddComponent<Spline>();
        // 10 along x, then 30 along z: 40 units in all.
        road->AddControlPoint(Vector3(0, 0, 0));
        road->AddControlPoint(Vector3(10, 0, 0));
        road->AddControlPoint(Vector3(10, 0, 30));
        follower = SceneObject::Create("Loader")->AddComponent<SplineFollower>();
        follower->spline = road;
    }

    Ref<Spline> road;
    Ref<SplineFollower> follower;
    static constexpr float kStep = 0.1f;
};

TEST_F(SplineFollowerTest, MovesItsObjectBySpeedInRelativePositionPerSecond) {
    follower->speed = 0.25f;
    StepFrames(10, kStep);  // the first frame starts it, so about 1 s of movement
    // The tolerance admits nine moving steps (0.225) as well as ten (0.25).
    EXPECT_NEAR(follower->position, 0.25f, 0.03f);
    const Vector3 at = follower->transform().position();
    EXPECT_EQ(at, road->GetPosition(follower->position));

    // Straight to the end of the first segment: exactly one second more is a quarter.
    const float before = follower->position;
    // The follower is already running, so ten steps make one full second and the tolerance can be
    // much tighter.
    StepFrames(10, kStep);
    EXPECT_NEAR(follower->position, before + 0.25f, 1e-4);
    EXPECT_EQ(follower->transform().position(), road->GetPosition(follower->position));
}

TEST_F(SplineFollowerTest, StandsStillWhileInactiveOrWhileTimeIsStopped) {
    follower->speed = 0.5f;
    follower->position = 0.5f;
    follower->active = false;
    StepFrames(10, kStep);
    // Half of 40 units is 20: 10 along x and the other 10 along z, which gives the place checked
    // below.
    EXPECT_FLOAT_EQ(follower->position, 0.5f);
    // The first frame still puts the object on its spot.
    EXPECT_EQ(follower->transform().position(), Vector3(10, 0, 10));

    follower->active = true;
    Time::SetTimeScale(0);
    StepFrames(10, kStep);
    EXPECT_FLOAT_EQ(follower->position, 0.5f);

    Time::SetTimeScale(1);
    // Two steps of 0.1 s at speed 0.5 add 0.1. None of the time spent inactive or stopped is made
    // up for.
    StepFrames(2, kStep);
    EXPECT_NEAR(follower->position, 0.6f, 1e-4);
}

TEST_F(SplineFollowerTest, AtSpeedZeroItLetsOthersMoveItsObject) {
    follower->speed = 0.5f;
    StepFrames(3, kStep);
    const float reached = follower->position;
    follower->speed = 0;
    // At speed zero the follower must not write the position, or it would pull the object back in
    // the next frame.
    follower->transform().SetPosition(Vector3(-4, 1, 2));  // driven away by something else
    StepFrames(5, kStep);
    EXPECT_EQ(follower->transform().position(), Vector3(-4, 1, 2));
    EXPECT_FLOAT_EQ(follower->position, reached);
    follower->speed = 0.5f;  // moving again, it takes its object back onto the path
    StepFrames(1, kStep);
    // The move starts from the position kept in the follower, not from where the object was left.
    EXPECT_EQ(follower->transform().position(), road->GetPosition(follower->position));
}

TEST_F(SplineFollowerTest, EndsClampLoopOrTurnBack) {
    struct Case {
        SplineClamping clamping;
        float start, speed, dt;
        float position;
        int direction;
    };
    // Clamp and Loop turn 1.1 into 1 and 0.1. PingPong folds it back to 0.9 and flips the
    // direction. The direction is relative to the sign of the speed, so turning at the start with
    // a negative speed also gives -1. In the last case 0.5 + 2 = 2.5 folds at 1 and again at 0,
    // ending at 0.5 with the direction back at 1.
    for (auto c : {
             Case{SplineClamping::Clamp, 0.9f, 0.2f, 1, 1, 1}, Case{SplineClamping::Clamp, 0.1f, -0.2f, 1, 0, 1},
             Case{SplineClamping::Loop, 0.9f, 0.2f, 1, 0.1f, 1}, Case{SplineClamping::Loop, 0.1f, -0.2f, 1, 0.9f, 1},
             Case{SplineClamping::PingPong, 0.5f, 0.2f, 1, 0.7f, 1},
             Case{SplineClamping::PingPong, 0.9f, 0.2f, 1, 0.9f, -1},
             Case{SplineClamping::PingPong, 0.9f, 0.1f, 1, 1, 1},  // exactly at the end: no turn yet
             Case{SplineClamping::PingPong, 0.1f, -0.2f, 1, 0.1f, -1},
             Case{SplineClamping::PingPong, 0.5f, 1.0f, 2, 0.5f, 1},  // two bounces in one step
         }) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.clamping) << " from " << c.start << " by "
                                        << c.speed * c.dt);
        Ref<SplineFollower> f = SceneObject::Create("f")->AddComponent<SplineFollower>();
        f->spline = road;
        f->clamping = c.clamping;
        f->position = c.start;
        f->speed = c.speed;
        // Called directly, with no frames stepped, so the whole time passes in one step and the
        // frame rate has no part in the result.
        f->Advance(c.dt);
        EXPECT_NEAR(f->position, c.position, 1e-5);
        EXPECT_EQ(f->direction(), c.direction);
        EXPECT_EQ(f->transform().position(), road->GetPosition(f->position));
    }
}

TEST_F(SplineFollowerTest, PingPongDriveGoesOutAndComesBackFacingTheSameWay) {
    // The loader's run: forward to the end, turned back by the ping-pong ends, back to the start.
    follower->clamping = SplineClamping::PingPong;
    follower->speed = 0.2f;
    // Stops just short of the end, about 4.95 s at speed 0.2, so the direction can be checked
    // before the turn.
    EXPECT_TRUE(StepUntil([&] { return follower->position >= 0.99f; }, 6));
    EXPECT_EQ(follower->direction(), 1);
    // The second segment runs along z, so the object faces that way.
    EXPECT_EQ(follower->transform().forward(), Vector3(0, 0, 1));

    EXPECT_TRUE(StepUntil([&] { return follower->direction() == -1 && follower->position <= 0.5f; }, 4));
    EXPECT_EQ(follower->transform().forward(), Vector3(0, 0, 1));  // backing, not turning round
    // 0.1 lies before the corner at 0.25, so the object is on the first segment. It still faces
    // along x, although it is moving backwards.
    EXPECT_TRUE(StepUntil([&] { return follower->position <= 0.1f; }, 4));
    EXPECT_EQ(follower->transform().forward(), Vector3(1, 0, 0));

    follower->orientToPath = false;
    // Identity faces along z, while the path here runs along x. If the follower still turned its
    // object, the forward direction would change.
    follower->transform().SetRotation(Quaternion::identity());
    StepFrames(5, kStep);
    EXPECT_EQ(follower->transform().forward(), Vector3(0, 0, 1));
}

TEST_F(SplineFollowerTest, FieldsComeFromTheSceneFile) {
    const Json file = Json::parse(R"({"objects": [
        {"$id": 1, "name": "Path2", "components": [{"$type": "Spline", "$id": 2}],
         "children": [
            {"name": "A", "position": [0, 0, 0], "components": [{"$type": "SplineControlPoint"}]},
            {"name": "B", "position": [20, 0, 0], "components": [{"$type": "SplineControlPoint"}]}]},
        {"$id": 3, "name": "Loader2", "components": [{"$type": "SplineFollower", "spline": {"$ref": 2},
            "speed": 0.2, "position": 0.75, "clamping": "PingPong", "active": false, "orientToPath": false}]}]})");
    // Serves only to supply the scene that the objects are read into.
    Ref<SceneObject> probe = SceneObject::Create("probe");
    auto roots = assets::ReadTrees(file, *probe->scene(), nullptr, "loader", true);
    ASSERT_EQ(roots.size(), 2u);
    Ref<SplineFollower> f = roots[1]->GetComponent<SplineFollower>();
    ASSERT_TRUE(f);
    // The reference by id in the file must resolve to the very component built for the other tree,
    // not to a copy.
    EXPECT_TRUE(f->spline == roots[0]->GetComponent<Spline>());
    EXPECT_FLOAT_EQ(f->speed, 0.2f);
    EXPECT_FLOAT_EQ(f->position, 0.75f);
    EXPECT_EQ(f->clamping, SplineClamping::PingPong);
    EXPECT_FALSE(f->active);
    EXPECT_FALSE(f->orientToPath);
    StepFrames(1, kStep);
    // The child objects act as control points without any AddControlPoint call: 0.75 of the 20
    // units between them is 15. The follower is inactive, yet its first frame places the object.
    EXPECT_EQ(f->transform().position(), Vector3(15, 0, 0));
}

}  // namespace
