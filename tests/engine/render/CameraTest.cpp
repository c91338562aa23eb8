// Camera projections and conversions between world, viewport and screen points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Places cameras in a bare scene and checks their point conversions, rays, aspect, cull distances,
// choice of main camera and drawing order. The conversion tests work on a 1280 x 720 screen unless
// they set another size, and a screen point carries its depth along the view in z. MakeCamera
// supplies the cameras. For drawing order, DrawNote components append to one shared list while a
// frame is drawn, so that list has to be cleared around its use.
class CameraTest : public testing_support::EngineFixture {
protected:
    CameraTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    Ref<Camera> MakeCamera(Vector3 at, Vector3 euler) {
        auto o = SceneObject::Create("cam");
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

// Notes its object's name each time a camera is about to draw the object.
class DrawNote : public Component {
    ENGINE_COMPONENT(DrawNote, Component)
public:
    // One list for all instances, since the order across objects is what counts. It outlives a
    // test, so whoever uses it clears it.
    static inline std::vector<std::string> notes;

protected:
    void OnWillRenderObject() override { notes.push_back(gameObject().name); }
};
ENGINE_REGISTER(DrawNote) {}

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        bool ortho;
        Vector3 at, euler;
        Vector3 world;
    };
    // Both projections, each with a straight and a turned camera. In the second case the point
    // lies behind the camera, so the round trip must also hold for a negative depth. The last
    // camera looks straight down.
    for (auto c : {Case{false, {0, 0, 0}, {0, 0, 0}, {1, 2, 10}}, Case{false, {5, 3, -2}, {20, 130, 0}, {-4, 1, 7}},
                   Case{true, {0, 0, -10}, {0, 0, 0}, {2, -1, 3}}, Case{true, {1, 50, 1}, {90, 0, 0}, {3, 0, 4}}}) {
        SCOPED_TRACE(c.ortho);
        auto cam = MakeCamera(c.at, c.euler);
        cam->orthographic = c.ortho;
        Vector3 screen = cam->WorldToScreenPoint(c.world);
        // The way back works only because z of the screen point holds the depth; x and y alone
        // would fit a whole line of points.
        ExpectNear(cam->ScreenToWorldPoint(screen), c.world);
        Destroy(&cam->gameObject());
        StepFrames(1, 0);
    }
}

TEST_F(CameraTest, ScreenCentreLiesStraightAhead) {
    auto cam = MakeCamera({0, 1, 0}, {0, 90, 0});  // looking along +x
    // The centre pixel at depth 10 is 10 units along the view from (0, 1, 0).
    ExpectNear(cam->ScreenToWorldPoint({640, 360, 10}), {10, 1, 0});
    Vector3 s = cam->WorldToScreenPoint({20, 1, 0});
    ExpectNear(s, {640, 360, 20});
    // Top edge of a 60 degree view at distance d is d * tan 30 above the axis.
    Vector3 top = cam->ScreenToWorldPoint({640, 720, 10});
    // 10 x tan 30 is 5.77, so the top edge is at a height of about 6.77.
    EXPECT_NEAR(top.y, 1 + 10 * std::tan(30 * Mathf::Deg2Rad), 1e-3f);
    // Points behind the camera have a negative depth.
    EXPECT_LT(cam->WorldToScreenPoint({-5, 1, 0}).z, 0);
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    auto cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Ray r = cam->ScreenPointToRay({1280, 360, 0});
    EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-4f);
    // At the right edge the slope is tan 30 x 16 / 9 = 1.03, which gives a unit direction with x
    // of about 0.72.
    EXPECT_GT(r.direction.x, 0.5f);
    Vector3 far = cam->ScreenToWorldPoint({1280, 360, 50});
    // Walks along the ray as far as the converted point is from its origin. Landing on that point
    // shows that ray and conversion agree for the same pixel.
    EXPECT_NEAR(Vector3::Distance(r.GetPoint(Vector3::Distance(r.origin, far)), far), 0, 1e-2f);
    cam->orthographic = true;
    r = cam->ScreenPointToRay({1280, 360, 0});
    ExpectNear(r.direction, {0, 0, 1}, 1e-5f);
    // In an orthographic view the pixel shifts the origin and not the direction. Half the height
    // is 5, so the right edge is at 5 x 16 / 9 = 8.89.
    EXPECT_NEAR(r.origin.x, 5 * 1280.0f / 720.0f, 1e-3f);
}

TEST_F(CameraTest, OrthographicSetupForATargetResolutionMapsPixelsToUnits) {
    App::SetScreenSize(1024, 768);
    auto cam = MakeCamera({512, 384, -1500}, {0, 0, 0});
    cam->orthographic = true;
    // Half of 768, which makes one unit as large as one pixel. With the camera at (512, 384), the
    // lower left pixel falls on the world origin, and depth 1500 reaches the plane z = 0.
    cam->orthographicSize = 384;
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 1500}), {0, 0, 0});
    ExpectNear(cam->ScreenToWorldPoint({100, 700, 1500}), {100, 700, 0});
}

TEST_F(CameraTest, AspectFollowsTheViewportUntilSet) {
    auto cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5f);
    cam->rect = {0, 0, 0.5f, 1};
    EXPECT_NEAR(cam->aspect(), 640.0f / 720.0f, 1e-5f);
    EXPECT_EQ(cam->pixelWidth(), 640);
    // A set value must outlast the change of screen size that follows.
    cam->SetAspect(1.6666f);
    App::SetScreenSize(800, 800);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.6666f);
    cam->ResetAspect();
    // The half-width rect still applies, so the viewport is 400 x 800.
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
}

TEST_F(CameraTest, LayerCullDistancesFallBackToTheFarPlane) {
    auto cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->farClipPlane = 100;
    std::vector<float> d(32, 0.0f);
    d[8] = 40;
    // Neither zero nor a negative entry counts as a distance, so layers 0 and 9 both get the far
    // plane's 100.
    d[9] = -1;
    cam->SetLayerCullDistances(d);
    EXPECT_EQ(cam->CullDistanceFor(8), 40);
    EXPECT_EQ(cam->CullDistanceFor(9), 100);
    EXPECT_EQ(cam->CullDistanceFor(0), 100);
    // A short list is filled up to 32 entries, one for each layer, so any layer can be looked up
    // afterwards.
    cam->SetLayerCullDistances({1, 2});
    EXPECT_EQ(cam->layerCullDistances.size(), 32u);
    EXPECT_EQ(cam->CullDistanceFor(1), 2);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    auto other = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(Camera::main());
    auto main = MakeCamera({0, 0, 0}, {0, 0, 0});
    main->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_FALSE(Camera::main());
    // The untagged camera is still listed: the tag decides only which camera is main.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithTheConversions) {
    auto cam = MakeCamera({1, 2, 3}, {10, 40, 0});
    Vector3 world(4, 3, 12);
    Vector4 clip = cam->projectionMatrix() * Vector4(cam->worldToCameraMatrix().MultiplyPoint(world), 1);
    Vector3 viewport = cam->WorldToViewportPoint(world);
    // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 turns that into the
    // viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
}

// Each camera sees one layer, on which one object notes when it is drawn: the notes give the
// order the cameras drew in. Lower depth first; equal depths in the order the cameras were made.
TEST_F(CameraTest, CamerasDrawByDepthAndEqualDepthsInTheOrderTheyWereMade) {
    struct Cam {
        const char* name;
        float depth;
        bool enabled, active;
    };
    // The two cameras that are off have the lowest depth, so they would head the notes if they
    // were drawn by mistake. One is disabled, the other sits on an inactive object.
    const Cam cams[] = {{"c0", 1, true, true},    {"c1", 0, true, true}, {"c2", 1, true, true},
                        {"c3", -1, true, true},   {"c4", 0, true, true}, {"off", -5, false, true},
                        {"c5", 0, true, true},    {"gone", -5, true, false}};
    int layer = 1;
    for (const Cam& c : cams) {
        auto cam = MakeCamera({0, 0, 0}, {0, 0, 0});
        cam->gameObject().name = c.name;
        cam->depth = c.depth;
        // Must come before the layer number moves on below, so that camera and object share a
        // layer: c0 gets layer 1 and mask 2.
        cam->cullingMask = 1 << layer;
        cam->SetEnabled(c.enabled);
        cam->gameObject().SetActive(c.active);
        auto seen = SceneObject::Create(c.name);
        seen->layer = layer++;
        seen->transform().SetPosition({0, 0, 10});
        seen->AddComponent<MeshRenderer>();
        seen->AddComponent<DrawNote>();
    }
    DrawNote::notes.clear();
    StepFrames(1);
    // Depth -1 is c3, depth 0 is c1, c4 and c5, and depth 1 is c0 and c2.
    EXPECT_EQ(DrawNote::notes, (std::vector<std::string>{"c3", "c1", "c4", "c5", "c0", "c2"}));
    // The list itself is in the order they were made, the two that are off left out.
    std::vector<std::string> listed;
    for (const Ref<Camera>& c : Camera::allCameras()) listed.push_back(c->gameObject().name);
    EXPECT_EQ(listed, (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "c5"}));
    DrawNote::notes.clear();
}

TEST_F(CameraTest, MainIsTheFirstMadeOfTheTaggedCamerasThatAreOn) {
    auto off = MakeCamera({0, 0, 0}, {0, 0, 0});
    auto inactive = MakeCamera({0, 0, 0}, {0, 0, 0});
    auto first = MakeCamera({0, 0, 0}, {0, 0, 0});
    auto second = MakeCamera({0, 0, 0}, {0, 0, 0});
    // All four carry the tag, and the two that get switched off were made first, so they would win
    // if only tag and age counted.
    for (auto& c : {off, inactive, first, second}) c->gameObject().tag = "MainCamera";
    off->SetEnabled(false);
    inactive->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), second);
    off->SetEnabled(true);
    // Switched on last but made first: the order of making decides, not the order of enabling.
    EXPECT_EQ(Camera::main(), off);
}

}  // namespace
