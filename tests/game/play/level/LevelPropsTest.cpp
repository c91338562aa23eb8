// The small props of the level templates: start text, road and target markers, damage look,
// blinkers, smoke, and the inert ones.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/PropTween.h"
#include "game/flow/MyGameManager.h"
#include "game/play/level/ChangeColor.h"
#include "game/play/level/FlashControl.h"
#include "game/play/level/FlashControlScale.h"
#include "game/play/level/Go.h"
#include "game/play/level/Land.h"
#include "game/play/level/Shan.h"
#include "game/play/level/Yan.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::kDt;

// Checks the small level props one at a time on the bare engine fixture, with no level loaded.
// Each test builds an object, adds the component under test, steps the clock and reads the outcome
// from the renderer, text, particles or transform. Timed effects are sampled shortly before and
// after the moment they should change, so the step lengths in a test add up and depend on one
// another. The road marker test also needs a moving body, which the fixture builds.
class LevelPropsTest : public testing_support::EngineFixture {
protected:
    // A body sliding along +x from x = 0 through whatever stands at x = 3.
    Ref<SceneObject> Slider(const std::string& tag) {
        auto o = SceneObject::Create("Sweeper");
        o->tag = tag;
        auto rb = o->AddComponent<Rigidbody>();
        // Without gravity the body keeps its height and meets the marker on a straight line.
        rb->useGravity = false;
        o->AddComponent<BoxCollider>()->isTrigger = true;
        auto solid = SceneObject::Create("Body");
        solid->transform().SetParent(&o->transform(), false);
        // The solid box sits 5 above the origin, so what reaches a marker at height 0 is the
        // trigger on the tagged object itself.
        solid->AddComponent<BoxCollider>()->center = {0, 5, 0};
        // At 6 per second the body's centre is at x = 3 after 0.5 s.
        rb->SetVelocity({6, 0, 0});
        return o;
    }
};

TEST_F(LevelPropsTest, RoadMarkerFadesOnlyForTheDetectionColliderAndGoes) {
    for (std::string tag : {"CarBox", "detection"}) {
        SCOPED_TRACE(tag);
        auto marker = SceneObject::Create("Marker");
        marker->transform().SetPosition({3, 0, 0});
        marker->AddComponent<BoxCollider>()->isTrigger = true;
        auto mr = marker->AddComponent<MeshRenderer>();
        // Any colour other than white will do; it shows that the marker resets its colour before
        // anything touches it.
        mr->material.color = Color(0.2f, 0.4f, 0.6f, 1);
        auto land = marker->AddComponent<Land>();
        auto sweeper = Slider(tag);
        // The body has come only to x = 0.6 by now, so the white is not caused by contact.
        StepSeconds(0.1f, kDt);
        EXPECT_EQ(mr->material.color, Color::white());
        // 0.7 s in all puts the body at x = 4.2, past the marker's centre, so contact has happened
        // for both tags.
        StepSeconds(0.6f, kDt);
        if (tag != "detection") {
            EXPECT_FALSE(land->flag);
            EXPECT_EQ(mr->material.color.a, 1);
        } else {
            EXPECT_TRUE(land->flag);
            EXPECT_LT(mr->material.color.a, 1);
            // 1.6 s in all. Even counted from the centre at 0.5 s, the fade is over by 1.3 s.
            StepSeconds(0.9f, kDt);
            EXPECT_FALSE(marker) << "gone after the 0.8 s fade";
        }
        // A reference to a destroyed object tests false, so this removes only the marker that was
        // left standing.
        if (marker) Destroy(marker);
        Destroy(sweeper);
        // One frame passes before the next tag builds its own pair in the same place.
        StepFrames(1, kDt);
    }
}

TEST_F(LevelPropsTest, StartTextShowsReadyThenGoAndGoes) {
    auto o = SceneObject::Create("StartText");
    auto text = o->AddComponent<TextMesh>();
    text->color = Color(1, 0.9f, 0.2f, 1);
    auto go = o->AddComponent<Go>();
    // Adding the component is enough to hide the text, through zero scale; ActiveReady brings it
    // to full size.
    EXPECT_EQ(o->transform().localScale(), Vector3::zero());
    go->ActiveReady();
    EXPECT_EQ(text->text, "READY!!!");
    EXPECT_EQ(o->transform().localScale(), Vector3::one());
    StepSeconds(0.45f, kDt);
    EXPECT_FLOAT_EQ(text->color.a, 1) << "the fade waits 0.5 s";
    // 0.45 + 0.8 = 1.25 s; less the 0.5 s wait that is 0.75 s of fading, which leaves alpha near
    // 0.5.
    StepSeconds(0.8f, kDt);  // halfway through the linear 1.5 s
    EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
    // Called in the middle of the first fade: the text must be opaque again and not carry on from
    // half alpha.
    go->ActiveGo();
    EXPECT_EQ(text->text, "GO!!!");
    EXPECT_FLOAT_EQ(text->color.a, 1);
    // Longer than a 0.5 s wait and a 1.5 s fade together, after which the object itself is gone.
    StepSeconds(2.1f, kDt);
    EXPECT_FALSE(o);
}

TEST_F(LevelPropsTest, DamageStagesByAmount) {
    auto o = SceneObject::Create("Body");
    auto mr = o->AddComponent<MeshRenderer>();
    auto damage = o->AddComponent<ChangeColor>();
    damage->carHitMesh = {"hit1", "hit2", "hit3"};
    struct Case {
        float v;
        std::string mesh;
        float a;
    };
    // The cases sit around the stage limits: 0.2 still leaves the mesh alone, 0.3, 0.6 and 0.9
    // each select the next one, and 2.0 keeps the last mesh while the shader amount is capped at
    // 1.
    for (auto c : {Case{0.1f, "", 0.1f}, Case{0.2f, "", 0.2f}, Case{0.3f, "hit1", 0.3f}, Case{0.6f, "hit2", 0.6f},
                   Case{0.9f, "hit3", 0.9f}, Case{2.0f, "hit3", 1.0f}}) {
        SCOPED_TRACE(c.v);
        // Cleared for every case, so an empty name afterwards means that SetHurt assigned none,
        // not that an old one was left over.
        mr->meshName.clear();
        damage->SetHurt(c.v);
        EXPECT_EQ(mr->meshName, c.mesh);
        EXPECT_FLOAT_EQ(mr->material.GetFloat("_a"), c.a);
    }
}

TEST_F(LevelPropsTest, DamageBlinksEightTimesAndFlashesWhite) {
    auto o = SceneObject::Create("Body");
    auto mr = o->AddComponent<MeshRenderer>();
    auto damage = o->AddComponent<ChangeColor>();
    damage->ReSetEffect();
    int hidden = 0;
    bool was = true;
    for (int f = 0; f < 120; ++f) {
        StepFrames(1, kDt);
        // Counts changes from visible to hidden, not hidden frames, so the result does not depend
        // on how long one blink lasts.
        if (was && !mr->enabled()) ++hidden;
        was = mr->enabled();
    }
    EXPECT_EQ(hidden, 8);
    EXPECT_TRUE(mr->enabled());
    // The counter has run down to zero and the renderer ends visible; a blink that stopped halfway
    // would leave the body hidden.
    EXPECT_EQ(damage->flashTimes, 0);
    damage->HitEffect();
    EXPECT_EQ(mr->material.GetFloat("_white"), 1);
    StepSeconds(0.12f, kDt);
    EXPECT_EQ(mr->material.GetFloat("_white"), 0);
}

TEST_F(LevelPropsTest, BlinkingPropSwitchesGreyAndRedEvery0_6s) {
    auto o = SceneObject::Create("Lamp");
    auto mr = o->AddComponent<MeshRenderer>();
    o->AddComponent<Shan>();
    StepFrames(1, kDt);
    const Color grey(0.3f, 0.3f, 0.3f, 1);
    EXPECT_EQ(mr->material.color, Color::red());
    // The first check falls at about 0.55 s and the next at 0.65 s. With 0.5 s from then on, the
    // later pairs fall at 1.15 and 1.25 s, then 1.75 and 1.85 s, each around one switch.
    float before = 0.55f;  // the switches fall at 0.6, 1.2 and 1.8 s
    for (Color want : {grey, Color::red(), grey}) {
        StepSeconds(before, kDt);
        EXPECT_NE(mr->material.color, want);
        StepSeconds(0.1f, kDt);
        EXPECT_EQ(mr->material.color, want);
        before = 0.5f;
    }
}

TEST_F(LevelPropsTest, FrameBlinkerShowsFiveFramesAndHidesFive) {
    auto o = SceneObject::Create("Reflector");
    auto mr = o->AddComponent<MeshRenderer>();
    // Starts hidden, so the first visible frame in the pattern is the component's doing.
    mr->SetEnabled(false);
    o->AddComponent<FlashControl>();
    std::string pattern;
    for (int f = 0; f < 20; ++f) {
        StepFrames(1, kDt);
        pattern += mr->enabled() ? '#' : '.';
    }
    EXPECT_EQ(pattern, "#####.....#####.....");
}

TEST_F(LevelPropsTest, SmokeEmitsTwentyParticlesASecond) {
    auto o = SceneObject::Create("Exhaust");
    auto ps = o->AddComponent<ParticleSystem>();
    // Starts at zero, so the 20 found later must have been set by the prop.
    ps->emissionRate = 0;
    // Particles outlive the one second measured, so the number alive equals the number emitted,
    // give or take one at the edges.
    ps->startLifetime = 5;
    auto yan = o->AddComponent<Yan>();
    yan->yan = ps;
    StepSeconds(1.0f, kDt);
    EXPECT_EQ(ps->emissionRate, 20);
    EXPECT_NEAR(static_cast<int>(ps->particles().size()), 20, 1);
}

TEST_F(LevelPropsTest, ScaleRecorderKeepsTheFirstFramesScale) {
    auto o = SceneObject::Create("Sign");
    o->transform().SetLocalScale({2, 3, 4});
    auto rec = o->AddComponent<FlashControlScale>();
    StepFrames(1, kDt);
    // Changed only after the first frame; the recorder must not follow the later scale.
    o->transform().SetLocalScale({1, 1, 1});
    StepFrames(1, kDt);
    EXPECT_EQ(rec->localScale, Vector3(2, 3, 4));
}

}  // namespace
