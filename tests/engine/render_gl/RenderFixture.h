#pragma once
// A fresh engine with a hidden OpenGL window, a small screen and helpers to build simple scenes
// and read back what was drawn. Tests skip when no context can be made (no display).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/PixelReadback.h"
#include "engine/render/Camera.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/support/GLFixture.h"

namespace rendertest {

class RenderFixture : public testing_support::GLFixture {
protected:
    static constexpr int kW = 128, kH = 72;

    RenderFixture() : GLFixture(kW, kH, {.loadBuildList = false, .openPrefs = false}) {}

    engine::Renderer& renderer() { return *engine::Renderer::Current(); }

    // A camera at the origin of its own object, looking along +z.
    engine::Ref<engine::Camera> MakeCamera(const std::string& name, engine::Vector3 position, engine::Color background,
                                           float depth = 0) {
        auto go = engine::SceneObject::Create(name);
        go->transform().SetPosition(position);
        auto cam = go->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        cam->depth = depth;
        return cam;
    }
    engine::Ref<engine::MeshRenderer> MakeBox(const std::string& name, engine::Vector3 position, engine::Color color,
                                              engine::Vector3 scale = engine::Vector3(1, 1, 1), bool unlit = true) {
        auto go = engine::SceneObject::Create(name);
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        auto mr = go->AddComponent<engine::MeshRenderer>();
        mr->mesh = engine::MeshKind::Box;
        mr->material.color = color;
        mr->material.unlit = unlit;
        return mr;
    }

    // The pixel at (x, y) from the bottom-left of the screen after the last frame.
    engine::Color32 Pixel(int x, int y) {
        std::vector<engine::Color32> px;
        engine::PixelReadback::Read(x, y, 1, 1, px);
        return px.at(0);
    }
    engine::Color32 Centre() { return Pixel(kW / 2, kH / 2); }
};

// Channels within a small tolerance (software rasterisers round differently).
inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << ") expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
}

}  // namespace rendertest
