// What rendering does with no graphics context: visibility and callbacks still run, nothing is
// drawn, and nothing fails.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/media/PixelReadback.h"
#include "engine/media/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Window.h"
#include "tests/support/EngineFixture.h"

namespace rendertest {

// Counts the render callbacks its object receives.
class RenderProbe : public engine::Component {
    // Declares the component's type to the engine. It goes together with the ENGINE_REGISTER line
    // below the class.
    ENGINE_COMPONENT(RenderProbe, engine::Component)
public:
    // Running totals that are never reset, so each expectation in the test includes the calls of
    // all steps before it.
    int willRender = 0, becameVisible = 0, becameInvisible = 0;

protected:
    void OnWillRenderObject() override { ++willRender; }
    void OnBecameVisible() override { ++becameVisible; }
    void OnBecameInvisible() override { ++becameInvisible; }
};
ENGINE_REGISTER(RenderProbe) {}

}  // namespace rendertest

using namespace engine;
using rendertest::RenderProbe;

namespace {

class HeadlessRenderTest : public testing_support::EngineFixture {
protected:
    HeadlessRenderTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

TEST_F(HeadlessRenderTest, VisibilityCallbacksFollowTheCamerasWithoutAContext) {
    // The rest has meaning only without a context, so the test stops here if one is current.
    ASSERT_EQ(GraphicsContext::Current(), nullptr);
    auto camObj = SceneObject::Create("Camera");
    // The camera looks along +z, so from z -10 it has the box at the origin in front of it.
    camObj->transform().SetPosition({0, 0, -10});
    auto cam = camObj->AddComponent<Camera>();
    auto box = SceneObject::Create("Box");
    auto mr = box->AddComponent<MeshRenderer>();
    auto probe = box->AddComponent<RenderProbe>();

    StepFrames(3);
    EXPECT_FALSE(Renderer::Current()->stats().gpu);
    EXPECT_TRUE(mr->isVisible());
    // Will-render comes once per camera and frame, 1 camera x 3 frames = 3, while became-visible
    // comes only on the change from unseen to seen.
    EXPECT_EQ(probe->willRender, 3);
    EXPECT_EQ(probe->becameVisible, 1);

    // A second camera calls again for the same frame.
    auto second = SceneObject::Create("Second");
    second->transform().SetPosition({0, 0, -5});
    second->AddComponent<Camera>();
    StepFrames(1);
    // The two cameras add one call each for this frame: 3 + 2 = 5.
    EXPECT_EQ(probe->willRender, 5);

    // Behind both cameras: invisible once, no more will-render calls.
    box->transform().SetPosition({0, 0, -50});
    StepFrames(2);
    EXPECT_FALSE(mr->isVisible());
    EXPECT_EQ(probe->willRender, 5);
    EXPECT_EQ(probe->becameInvisible, 1);

    // A disabled renderer is not drawn, and hidden objects are not either.
    box->transform().SetPosition({0, 0, 0});
    // Switched off before the next frame runs, so the move back into view brings no callback yet.
    mr->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(probe->willRender, 5);
    mr->SetEnabled(true);
    StepFrames(1);
    // Both cameras see the box again: 5 + 2 = 7. This is its second change to visible, the first
    // having come at the start.
    EXPECT_EQ(probe->willRender, 7);
    EXPECT_EQ(probe->becameVisible, 2);
    // One camera is turned off as a component and the other through its object. Both ways must
    // take it out of the count, and the box, still in place, becomes invisible for want of a
    // camera.
    cam->SetEnabled(false);
    second->SetActive(false);
    StepFrames(1);
    EXPECT_FALSE(mr->isVisible());
    EXPECT_EQ(Renderer::Current()->stats().cameras, 0);
}

TEST_F(HeadlessRenderTest, ReadsAndCapturesGiveBlackAndSayWhy) {
    auto camObj = SceneObject::Create("Camera");
    // Red, so that black pixels in the capture cannot be this camera's background.
    camObj->AddComponent<Camera>()->backgroundColor = Color::red();
    StepFrames(1);
    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(shot->width(), App::screenWidth());
    EXPECT_EQ(shot->GetPixel32(5, 5), Color32(0, 0, 0, 255));
    EXPECT_TRUE(log.Contains("ReadPixels: nothing has been rendered"));
    // Rendering a camera on demand does nothing harmful either.
    camObj->GetComponent<Camera>()->Render();
}

TEST_F(HeadlessRenderTest, WithoutADisplayNoWindowOpensAndTheReasonIsGiven) {
    // Only whether an entry is null matters after the loop. The text is kept in copies, because a
    // pointer from getenv may not outlive a change to the environment.
    const char* saved[3];
    const char* names[3] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::string copies[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = std::getenv(names[i]);
        if (saved[i]) copies[i] = saved[i];
        unsetenv(names[i]);
    }
    EXPECT_FALSE(GraphicsContext::DisplayAvailable());
    std::string why;
    EXPECT_EQ(Window::Open({}, &why), nullptr);
    EXPECT_EQ(why, "no display");
    EXPECT_EQ(GraphicsContext::Create({}, &why), nullptr);
    // Restores the variables for later tests in the same process and leaves unset those that were
    // unset before. The checks above are EXPECTs, which do not leave the function, so this loop
    // runs even when one of them fails.
    for (int i = 0; i < 3; ++i)
        if (saved[i]) setenv(names[i], copies[i].c_str(), 1);
    StepFrames(2);  // the engine runs on
}

}  // namespace
