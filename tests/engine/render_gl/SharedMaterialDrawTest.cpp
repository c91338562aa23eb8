// Shared materials and their instances on screen: "_Alpha" draws as transparency, and a renderer
// that shares a material draws what the shared one says until it takes an instance.
#include <gtest/gtest.h>

#include "tests/engine/render_gl/RenderFixture.h"

using namespace engine;
using rendertest::Near;

namespace {

class SharedMaterialDrawTest : public rendertest::RenderFixture {};

TEST_F(SharedMaterialDrawTest, AlphaPropertyBlendsAndASharedMaterialDrawsUntilAnInstanceIsTaken) {
    MakeCamera("Camera", {0, 0, -10}, Color::black());
    MakeBox("Back", {0, 0, 5}, Color::blue(), {20, 20, 1});
    auto glass = MakeBox("Glass", {0, 0, 0}, Color::white(), {3, 3, 0.1f});
    auto shared = std::make_shared<Material>(Color::red());
    shared->unlit = true;
    shared->SetFloat("_Alpha", 1);
    glass->SetSharedMaterial(shared);
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255))) << "the shared red, not the renderer's own white";

    glass->GetMaterialInstance().SetFloat("_Alpha", 0.5f);
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), Color32(128, 0, 128, 255), 4)) << "half the instance over the blue";

    glass->GetMaterialInstance().SetFloat("_Alpha", 0);
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), Color32(0, 0, 255, 255), 4));

    glass->SetSharedMaterial(shared);
    StepFrames(1);
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255))) << "back on the shared material";
}

}  // namespace
