// Ray queries: every shape, masks, distance, triggers, rays from inside, single colliders.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;

namespace {

class RaycastTest : public physicstest::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The mask lookups and the asset test below resolve these names, so Ground has to stay bit
        // 10 and PlayerCar bit 8.
        Layers::SetName(8, "PlayerCar");
        Layers::SetName(10, "Ground");
    }
};

// A unit quad in the xz plane facing up (clockwise seen from above).
void UpQuad(MeshCollider& m) { m.SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3}); }

TEST_F(RaycastTest, EveryShapeIsHitAtItsSurface) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        Vector3 origin, direction;
        float distance;
        Vector3 normal;
    };
    // Distances run from the ray's origin to the near surface. The plain capsule reaches 1 up and
    // 0.5 sideways, giving 10 - 1 = 9 and 10 - 0.5 = 9.5; the side ray at y = 0.4 stays below the
    // round cap, which begins at 0.5, so its normal is exactly along x.
    std::vector<Case> cases = {
        {"box",
         [](SceneObject& o) {
             // Half the height is 2, so a ray from y = 10 meets the top after 8.
             o.AddComponent<BoxCollider>()->size = {2, 4, 2};
         },
         {0, 10, 0},
         {0, -1, 0},
         8,
         {0, 1, 0}},
        {"box side",
         [](SceneObject& o) {
             o.AddComponent<BoxCollider>()->size = {2, 4, 2};
         },
         {-10, 0, 0},
         {1, 0, 0},
         9,
         {-1, 0, 0}},
        {"box center",
         [](SceneObject& o) {
             // The offset lifts the unit box to y 2.5 to 3.5, hence 10 - 3.5 = 6.5.
             o.AddComponent<BoxCollider>()->center = {0, 3, 0};
         },
         {0, 10, 0},
         {0, -1, 0},
         6.5f,
         {0, 1, 0}},
        {"sphere",
         [](SceneObject& o) { o.AddComponent<SphereCollider>()->radius = 2; },
         {0, 0, -10},
         {0, 0, 1},
         8,
         {0, 0, -1}},
        {"capsule top",
         [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); },
         {0, 10, 0},
         {0, -1, 0},
         9,
         {0, 1, 0}},
        {"capsule side",
         [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); },
         {10, 0.4f, 0},
         {-1, 0, 0},
         9.5f,
         {1, 0, 0}},
        {"capsule along x",
         [](SceneObject& o) {
             auto c = o.AddComponent<CapsuleCollider>();
             // Axis 0 is x: with height 4 the tip lies at x = 2, 8 from the origin of the ray.
             c->direction = 0;
             c->height = 4;
         },
         {10, 0, 0},
         {-1, 0, 0},
         8,
         {1, 0, 0}},
        {"mesh front",
         [](SceneObject& o) { UpQuad(*o.AddComponent<MeshCollider>()); },
         {0.3f, 5, 0.2f},
         {0, -1, 0},
         5,
         {0, 1, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = SceneObject::Create(c.name);
        c.build(*o);
        RaycastHit hit;
        // No step runs between building the shape and casting, so the query itself has to pick up
        // the new collider.
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 100));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-4f);
        // Holds as a distance check only because every direction in the table has length 1.
        EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.direction * c.distance), 0, 1e-4f);
        EXPECT_EQ(hit.collider->gameObject().name, c.name);
        Destroy(o.get());
        // Destroy takes effect in a frame, so one of zero length clears this shape before the next
        // case casts through the same place.
        StepFrames(1, 0);
    }
}

TEST_F(RaycastTest, RotatedAndScaledShapes) {
    auto o = SceneObject::Create("box");
    o->transform().SetEulerAngles({0, 45, 0});
    // Scale applies along the box's own x, before the turn: half extents become 1, 0.5 and 0.5.
    // The top therefore stays at 0.5, and the ray from above travels 9.5.
    o->transform().SetLocalScale({2, 1, 1});
    o->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // Along the long axis (x turned 45 degrees) the box reaches 1 unit from the centre.
    Vector3 axis = o->transform().right();
    ASSERT_TRUE(Physics::Raycast(axis * 10, -axis, hit));
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(hit.normal, axis), 0, 1e-4f);
}

TEST_F(RaycastTest, RaysStartingInsideAColliderPassThroughIt) {
    auto big = Box("big", {0, 0, 0}, {4, 4, 4}, false);
    auto behind = Box("behind", {0, 0, 10}, {1, 1, 1}, false);
    RaycastHit hit;
    // The ray starts at the centre of big and leaves through its face at z = 2 without a hit; the
    // near face of behind is at 10 - 0.5 = 9.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "behind");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    auto sphere = SceneObject::Create("sphere");
    sphere->AddComponent<SphereCollider>()->radius = 3;
    // The start at z = 0.5 is inside both the sphere of radius 3 and the big box, so neither may
    // be reported.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0.5f}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "behind");
}

TEST_F(RaycastTest, MaskDistanceAndTriggersDecide) {
    auto near = Box("near", {0, 0, 5}, {1, 1, 1}, false);
    near->layer = 8;
    // Along the ray the near faces come at 2.5 for this trigger, 4.5 for near and 19.5 for far, so
    // each filter that drops one object exposes the next.
    auto trigger = Box("trigger", {0, 0, 3}, {1, 1, 1}, false, true);
    auto far = Box("far", {0, 0, 20}, {1, 1, 1}, false);
    far->layer = 10;
    RaycastHit hit;
    struct Case {
        const char* what;
        int mask;
        float distance;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
    };
    // The limit is inclusive: 19 stops short of far's face at 19.5, while 19.5 itself still hits.
    // An empty mask hits nothing, even with triggers asked for.
    for (auto c :
         {Case{"default hits the trigger", Physics::DefaultRaycastLayers, 100, QueryTriggerInteraction::UseGlobal,
               "trigger"},
          Case{"ignore triggers", Physics::DefaultRaycastLayers, 100, QueryTriggerInteraction::Ignore, "near"},
          Case{"ground only", Layers::GetMask({"Ground"}), 100, QueryTriggerInteraction::Ignore, "far"},
          Case{"too short", Layers::GetMask({"Ground"}), 19, QueryTriggerInteraction::Ignore, nullptr},
          Case{"exactly long enough", Layers::GetMask({"Ground"}), 19.5f, QueryTriggerInteraction::Ignore, "far"},
          Case{"nothing", 0, 100, QueryTriggerInteraction::Collide, nullptr}}) {
        SCOPED_TRACE(c.what);
        bool got = Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, c.distance, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr);
        // The hit is shared by all cases, so it is read only after a cast that succeeded.
        if (got) {
            EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        }
    }
    // The calls below pass no trigger option and so follow this global switch, which makes near
    // the first hit instead of the trigger.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "near");
    // Objects on "Ignore Raycast" are skipped by default.
    near->layer = 2;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "far");
}

TEST_F(RaycastTest, RaycastAllListsHitsNearestFirst) {
    // Created out of order, so the sorted result can't come from creation order. The near faces
    // are at 11.5, 3.5 and 7.5, and a limit of 10 leaves out the first.
    for (float z : {12.0f, 4.0f, 8.0f}) Box("at" + std::to_string(static_cast<int>(z)), {0, 0, z}, {1, 1, 1}, false);
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, Vector3::forward()), 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "at4");
    EXPECT_EQ(hits[1].collider->gameObject().name, "at8");
}

TEST_F(RaycastTest, MeshBackFacesAreNotHit) {
    auto o = SceneObject::Create("floor");
    UpQuad(*o->AddComponent<MeshCollider>());
    // From below, the ray meets the quad against its winding and passes through.
    EXPECT_FALSE(Physics::Raycast({0, -5, 0}, Vector3::up(), 100));
    RaycastHit hit;
    // The point is off the diagonal x = z that the two triangles share, so the ray meets the
    // inside of one triangle.
    ASSERT_TRUE(Physics::Raycast({0.5f, 5, -0.5f}, Vector3::down(), hit));
    EXPECT_GE(hit.triangleIndex, 0);
}

TEST_F(RaycastTest, SingleColliderRaycastIgnoresEverythingElse) {
    auto wheel = Box("wheel", {0, 0, 50}, {2, 2, 0.1f}, false);
    // A world query along the same ray would stop at this box's face at z = 9.5; the wheel's own
    // query must go on to 50 - 0.05 = 49.95.
    Box("blocker", {0, 0, 10}, {10, 10, 1}, false);
    auto col = wheel->GetComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(col->Raycast(Ray({0.5f, 0.5f, 0}, Vector3::forward()), hit, 1e8f));
    EXPECT_EQ(hit.collider, col);
    EXPECT_NEAR(hit.distance, 49.95f, 1e-3f);
    // The wheel reaches only 1 to each side, so a ray at x = 3 misses until the wheel is moved
    // there.
    EXPECT_FALSE(col->Raycast(Ray({3, 0, 0}, Vector3::forward()), hit, 1e8f));
    // It sees the collider where its transform is now, without a physics step.
    wheel->transform().SetPosition({3, 0, 50});
    EXPECT_TRUE(col->Raycast(Ray({3, 0, 0}, Vector3::forward()), hit, 1e8f));
}

TEST_F(RaycastTest, QueriesSeeMovedCollidersInTheNextFrame) {
    auto box = Box("box", {0, 0, 5}, {1, 1, 1}, false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100));
    box->transform().SetPosition({10, 0, 5});
    // Pushes the move to the world at once, with no frame in between.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100));
    box->transform().SetPosition({0, 0, 5});
    // At 0.001 seconds the frame is far shorter than the 0.02 step, so the move back has to reach
    // queries through the frame alone.
    StepFrames(1, 0.001f);  // a frame without a physics step
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100));
}

TEST_F(RaycastTest, LayerMaskReadsNamesFromAssetFiles) {
    Json j = Json::array({"PlayerCar", "Ground"});
    LayerMask m;
    ReadContext ctx;
    Serde<LayerMask>::Read(j, m, ctx);
    // Each name sets the bit of its layer: 256 | 1024 = 1280.
    EXPECT_EQ(m.value, (1 << 8) | (1 << 10));
    // A plain number is taken as the mask itself and replaces the bits read before, so 5 means
    // layers 0 and 2.
    Serde<LayerMask>::Read(Json(5), m, ctx);
    EXPECT_EQ(m.value, 5);
}

}  // namespace
