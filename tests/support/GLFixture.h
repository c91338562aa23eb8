#pragma once
// An engine fixture with a hidden OpenGL window of a given size as the screen. Tests skip when
// no context can be made (no display), and fail instead when CI is set. Header only:
// engine/render is linked by the tests that draw, not by every test.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/GraphicsContext.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// CI sets CI: there the drawing tests must run, so a missing display fails them instead of skipping.
inline bool DisplayRequired() {
    const char* ci = std::getenv("CI");
    return ci && *ci;
}

class GLFixture : public EngineFixture {
protected:
    GLFixture(int width, int height, FixtureOptions options = {})
        : EngineFixture(options), width_(width), height_(height) {}

    void SetUp() override {
        EngineFixture::SetUp();
        std::string why;
        context_ = engine::GraphicsContext::Create({.width = width_, .height = height_, .visible = false}, &why);
        if (!context_) {
            if (DisplayRequired()) FAIL() << "no OpenGL context while CI is set: " << why;
            GTEST_SKIP() << "no OpenGL context: " << why;
        }
        engine::App::SetScreenSize(width_, height_);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        context_.reset();
    }

private:
    int width_, height_;
    std::unique_ptr<engine::GraphicsContext> context_;
};

}  // namespace testing_support
