// The particle emitter's state without a graphics context, and the material colour as a tween
// property that may pass 1.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/PropTween.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::kDt;

class ParticleSystemTest : public testing_support::EngineFixture {};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesAgeGrowAndFade) {
    auto o = SceneObject::Create("Smoke");
    o->transform().SetPosition({1, 2, 3});
    auto ps = o->AddComponent<ParticleSystem>();
    // The expected counts follow from these numbers. After 0.4 s no particle has reached its
    // lifetime of 0.5 s, so 30 x 0.4 = 12 are alive; later, births and deaths balance at 30 x 0.5
    // = 15.
    ps->emissionRate = 30;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 2;
    // With no spread the path is a straight line, so x must stay at the object's 1.
    ps->spreadAngle = 0;
    StepSeconds(0.4f, kDt);
    EXPECT_NEAR(static_cast<int>(ps->particles().size()), 12, 1);
    // The list keeps the oldest particle first. The reference is used only until the next step,
    // which may change the list.
    const auto& oldest = ps->particles().front();
    EXPECT_GT(oldest.position.y, 2.5f) << "they rise along the object's up";
    EXPECT_NEAR(oldest.position.x, 1, 1e-4f);
    EXPECT_GT(ps->SizeAt(oldest), ps->startSize);
    EXPECT_LT(ps->ColorAt(oldest).a, ps->startColor.a);
    StepSeconds(1.0f, kDt);
    EXPECT_NEAR(static_cast<int>(ps->particles().size()), 15, 1) << "rate x lifetime live at once";
    ps->Stop();
    // Longer than one lifetime, so particles born just before the stop are gone too.
    StepSeconds(0.6f, kDt);
    EXPECT_TRUE(ps->particles().empty());
}

TEST_F(ParticleSystemTest, MaterialColourTweensRelativePastOne) {
    auto o = SceneObject::Create("Light");
    auto mr = o->AddComponent<MeshRenderer>();
    mr->material.color = Color(0.5f, 0.5f, 0.5f, 1);
    PropTween::To(
        *mr, 0.3f,
        PropParams().Prop("color", Color::white(), true).SetEase(Ease::Linear).SetLoops(-1, PropLoopType::Yoyo));
    // The yoyo turns at its peak, which may fall between two frames, so the highest value is
    // gathered over the run and checked against slightly less than 1.5.
    float highest = 0;
    for (int f = 0; f < 40; ++f) {
        StepFrames(1, kDt);
        highest = std::max(highest, mr->material.color.r);
    }
    EXPECT_GT(highest, 1.45f) << "grey plus white reaches 1.5";
    EXPECT_GE(mr->material.color.r, 0.5f - 1e-4f);
}

}  // namespace
