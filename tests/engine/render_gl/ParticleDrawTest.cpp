// Particles drawn as quads facing the camera, in their colour over life, after the surfaces.
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render_gl/RenderFixture.h"

using namespace engine;

namespace {

class ParticleDrawTest : public rendertest::RenderFixture {};

TEST_F(ParticleDrawTest, ParticlesShowAsCameraFacingQuadsInTheirColour) {
    auto cam = MakeCamera("Camera", {0, 0, -10}, Color::black());
    // Seen from the side: a quad lying in the emitter's own plane would be edge-on.
    cam->transform().SetPositionAndRotation({-10, 0, 0}, Quaternion::Euler(0, 90, 0));
    auto o = SceneObject::Create("Smoke");
    auto ps = o->AddComponent<ParticleSystem>();
    ps->emissionRate = 60;
    ps->startLifetime = 10;
    ps->startSpeed = 0;
    ps->startSize = ps->endSize = 3;
    ps->startColor = ps->endColor = Color(1, 0, 0, 1);
    StepFrames(3);
    ASSERT_FALSE(ps->particles().empty());
    EXPECT_TRUE(rendertest::Near(Centre(), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(rendertest::Near(Pixel(2, 2), Color32(0, 0, 0, 255))) << "only where the particles are";
    ps->Stop();
    ps->startLifetime = 0;
    ps->Simulate(11);
    StepFrames(1);
    EXPECT_TRUE(rendertest::Near(Centre(), Color32(0, 0, 0, 255)));
}

}  // namespace
