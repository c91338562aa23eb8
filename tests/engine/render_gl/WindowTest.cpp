// The desktop window under a (virtual) display: it sets the screen size, carries input, shows
// the rendered frame and reports closing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Window.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GLFixture.h"

using namespace engine;

namespace {

class WindowTest : public testing_support::EngineFixture {
protected:
    WindowTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        std::string why;
        window = Window::Open({.width = 320, .height = 180, .title = "test", .vsync = false}, &why);
        if (!window) {
            if (testing_support::DisplayRequired()) FAIL() << "no window while CI is set: " << why;
            GTEST_SKIP() << "no window: " << why;
        }
    }
    void TearDown() override {
        EngineFixture::TearDown();
        window.reset();
    }
    void Frame() {
        window->PumpEvents();
        StepFrames(1);
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, TheWindowIsTheScreenAndShowsTheFrame) {
    Frame();
    EXPECT_EQ(App::screenWidth(), 320);
    EXPECT_EQ(App::screenHeight(), 180);
    auto cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::red();
    Frame();
    EXPECT_TRUE(Renderer::Current()->stats().gpu);
    int w = 0, h = 0;
    window->Size(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    // The frame was copied into the window's own framebuffer before the swap. Mesa's software
    // driver swaps by copying, so its back buffer still holds that copy.
    uint8_t px[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(160, 90, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 0);
}

TEST_F(WindowTest, EventsReachTheInputAndClosingAsksToQuit) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Keys bound to on-screen controls press them as touches.
    window->keyTouches().Bind(KeyCode::UpArrow, Vector2(300, 20));
    SDL_Event up{};
    up.type = SDL_KEYDOWN;
    up.key.keysym.sym = SDLK_UP;
    SDL_PushEvent(&up);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 20));
    EXPECT_FALSE(App::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(App::quitRequested());
}

TEST_F(WindowTest, ResizingTheWindowResizesTheScreen) {
    Frame();
    SDL_SetWindowSize(window->context().window(), 400, 240);
    // The window system answers in its own time.
    ASSERT_TRUE(StepUntil(
        [&] {
            window->PumpEvents();
            return App::screenWidth() == 400;
        },
        5));
    EXPECT_EQ(App::screenHeight(), 240);
    StepFrames(1);
    EXPECT_EQ(Renderer::Current()->screen()->width(), 400);
}

}  // namespace
