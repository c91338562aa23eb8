// The loader's machinery without physics: the two sliders' mapping, rate and first value, the
// direction commands and their limits, the shaft coupling, the commanders, and the linkages and
// small parts (stretching hose, swinging part, scrolling texture, pressed pose, orbit hold).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/physics/WheelCollider.h"
#include "engine/sprite2d/UIItem.h"
#include "game/flow/MyGameManager.h"
#include "game/play/machinery/AutoLan.h"
#include "game/play/machinery/ButtonDownControl.h"
#include "game/play/machinery/CollectOrOutRubbish.h"
#include "game/play/machinery/ConnectingShaft_2.h"
#include "game/play/machinery/ControllerLoader.h"
#include "game/play/machinery/CraneJib.h"
#include "game/play/machinery/CraneJibControlSlider.h"
#include "game/play/machinery/HydraulicArm_1.h"
#include "game/play/machinery/HydraulicArm_2.h"
#include "game/play/machinery/Pipeline01.h"
#include "game/play/machinery/Shovels.h"
#include "game/play/machinery/ShovelsControlSlider.h"
#include "game/play/machinery/TelescopicShaft_1.h"
#include "game/play/machinery/TelescopicShaft_2.h"
#include "game/play/machinery/TestMoveCar.h"
#include "game/play/machinery/Test_truck.h"
#include "game/play/machinery/UIItemTool01.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::kDt;

// Euler angles read back in 0..360, so an angle set as -30 reads as 330 and comes out here as -30
// again. For readings in that span the result lies in -180 up to but not including 180; 180 itself
// becomes -180.
float Signed180(float a) { return a >= 180 ? a - 360 : a; }

// Builds the parts bare, without templates or physics. The slider controls are given no reference
// to the jib or the shovel and have to find them in the scene, so a test that loops over cases
// destroys its objects and steps a frame before building the next set. Components take their first
// values on the first stepped frame, which is why many tests step once before they set or measure
// anything.
class MachineryTest : public testing_support::EngineFixture {
protected:
    // The limits are set after AddComponent but before a frame has run, so the first frame already
    // sees them. The start angle is not clamped here: a test may place the jib outside its limits
    // on purpose, such as 30 with both limits at 4.
    Ref<CraneJib> Jib(float minX, float maxX, float startX = 0) {
        auto o = SceneObject::Create("Jib");
        o->tag = "cranejib";
        o->transform().SetLocalEulerAngles({startX, 0, 0});
        auto j = o->AddComponent<CraneJib>();
        j->minRotation_x = minX;
        j->maxRotation_x = maxX;
        return j;
    }
    // The y of 90 is the value that the direction commands force and the slider keeps, so a shovel
    // built here changes only in z unless a test sets other angles.
    Ref<Shovels> Shovel(float minZ, float maxZ, float startZ = 0) {
        auto o = SceneObject::Create("Shovel");
        o->tag = "shovels";
        o->transform().SetLocalEulerAngles({0, 90, startZ});
        auto s = o->AddComponent<Shovels>();
        s->minRotation_z = minZ;
        s->maxRotation_z = maxZ;
        return s;
    }
    // The SpriteSlider goes on before the control so that it is already on the object when the
    // control arrives. The slider is returned because tests mostly read and set its value; the
    // control is reached from it with GetComponent.
    template <class Control>
    Ref<SpriteSlider> Slider(const char* name) {
        auto o = SceneObject::Create(name);
        auto s = o->AddComponent<SpriteSlider>();
        o->AddComponent<Control>();
        return s;
    }
    // Takes components but destroys the whole objects that own them. Callers step one frame
    // afterwards, so that the next round does not start with the old parts and sliders beside the
    // new ones.
    static void DestroyOwners(std::initializer_list<Component*> parts) {
        for (Component* c : parts) Destroy(&c->gameObject());
    }
    // Signed like the limits, so a result can be compared with a negative limit such as -20
    // directly.
    static float JibX(const CraneJib& j) { return Signed180(j.transform().localEulerAngles().x); }
    static float ShovelZ(const Shovels& s) { return Signed180(s.transform().localEulerAngles().z); }
};

// ---- sliders -----------------------------------------------------------------------------------
TEST_F(MachineryTest, SliderEndsCommandTheFixedConstantsNotTheLimits) {
    // Limits 0..10 on both: the targets count from 6.3 and 100 whatever the maxima are.
    struct Case {
        float value, jibX, shovelZ;
    };
    // The target is the constant minus value times range. For the jib, value 1 gives 6.3 - 1 * 10
    // = -3.7 and 0.5 gives 1.3; for the shovel they give 90 and 95. Counting from the maximum of
    // 10 instead would put both parts at 10 for value 0.
    for (auto c : {Case{0, 6.3f, 100}, Case{1, 6.3f - 10, 90}, Case{0.5f, 1.3f, 95}}) {
        SCOPED_TRACE(c.value);
        auto jib = Jib(0, 10, 3);
        auto shovel = Shovel(0, 10, 4);
        auto js = Slider<CraneJibControlSlider>("JibSlider");
        auto ss = Slider<ShovelsControlSlider>("ShovelSlider");
        // The first frame derives the slider's value from the part's angle and overwrites what was
        // there, so the test's own value has to be set after it.
        StepFrames(1, kDt);
        js->SetValue(c.value);
        ss->SetValue(c.value);
        // At 35 degrees a second, 4 s cover 140 degrees, more than the longest swing here, from 0
        // to 100.
        StepSeconds(4, kDt);
        EXPECT_NEAR(JibX(*jib), c.jibX, 1e-3f);
        EXPECT_NEAR(ShovelZ(*shovel), c.shovelZ, 1e-3f);
        EXPECT_NEAR(shovel->transform().localEulerAngles().y, 90, 1e-3f) << "the slider keeps x and y";
        DestroyOwners({jib.get(), shovel.get(), js.get(), ss.get()});
        StepFrames(1, kDt);
    }
}

TEST_F(MachineryTest, CommandedAngleMovesAt35DegreesASecondFromZeroAndStopsOnTheTarget) {
    auto shovel = Shovel(0, 100, 100);  // first value 0: the target is 100, the command starts at 0
    auto ss = Slider<ShovelsControlSlider>("ShovelSlider");
    auto control = ss->GetComponent<ShovelsControlSlider>();
    StepFrames(1, kDt);
    EXPECT_EQ(ss->value(), 0);
    // One frame at 35 degrees a second is about 0.58 degrees. The shovel stood at 100, so this
    // reading shows that the command does not start from the part's own angle.
    EXPECT_NEAR(ShovelZ(*shovel), 35 * kDt, 1e-3f) << "the first frame swings from 0";
    // Together with the first frame this makes 60 frames, one second of movement.
    StepFrames(59, kDt);
    EXPECT_NEAR(control->temp03, 35, 1e-2f) << "35 degrees take 1 s";
    float most = 0;
    // The remaining 65 degrees take under 2 s of these 3, so the loop also covers more than a
    // second spent on the target. Keeping the highest value catches an overshoot that a later
    // frame would have corrected.
    for (int i = 0; i < 180; ++i) {
        StepFrames(1, kDt);
        most = std::max(most, control->temp03);
    }
    EXPECT_EQ(most, 100) << "never past the target";
    EXPECT_NEAR(ShovelZ(*shovel), 100, 1e-3f);
}

TEST_F(MachineryTest, FirstSliderValueComesFromTheAngleAsReadAndIsClamped) {
    // |angle as read (0..360) - max| / range; 355 is not read as -5, so the value passes 1.
    struct Case {
        float start, value;
    };
    // With a maximum and a range of 10: |3 - 10| / 10 = 0.7, |10 - 10| / 10 = 0, and |355 - 10| /
    // 10 = 34.5, which the slider clamps to 1.
    for (auto c : {Case{3, 0.7f}, Case{10, 0}, Case{355, 1}}) {
        SCOPED_TRACE(c.start);
        auto jib = Jib(0, 10, c.start);
        auto shovel = Shovel(0, 10, c.start);
        auto js = Slider<CraneJibControlSlider>("JibSlider");
        auto ss = Slider<ShovelsControlSlider>("ShovelSlider");
        StepFrames(1, kDt);
        EXPECT_NEAR(js->value(), c.value, 1e-4f);
        EXPECT_NEAR(ss->value(), c.value, 1e-4f);
        EXPECT_EQ(js->GetComponent<CraneJibControlSlider>()->craneJibD_value, 10);
        DestroyOwners({jib.get(), shovel.get(), js.get(), ss.get()});
        StepFrames(1, kDt);
    }
}

TEST_F(MachineryTest, EqualLimitsStartTheSliderAtZeroAndNameTheObject) {
    ExpectLogLine("the limits of \"Jib\" are equal");
    ExpectLogLine("the limits of \"Shovel\" are equal");
    auto jib = Jib(4, 4, 30);
    auto shovel = Shovel(50, 50, 30);
    auto js = Slider<CraneJibControlSlider>("JibSlider");
    auto ss = Slider<ShovelsControlSlider>("ShovelSlider");
    // Set before the first frame, so the zeros below show that the first frame writes the value
    // and that it is not just the slider's default.
    js->SetValue(0.6f);
    ss->SetValue(0.6f);
    StepFrames(1, kDt);
    EXPECT_EQ(js->value(), 0);
    EXPECT_EQ(ss->value(), 0);
    // Long enough for the shovel's 100 degrees, which take just under 3 s from 0.
    StepSeconds(4, kDt);
    EXPECT_NEAR(JibX(*jib), 6.3f, 1e-3f) << "no range: the target is the constant";
    EXPECT_NEAR(ShovelZ(*shovel), 100, 1e-3f);
    // With no range, |30 - 4| / 0 would be infinite. The slider's clamp could hide that in its
    // value, so the commanded angle is checked as well.
    EXPECT_TRUE(std::isfinite(js->GetComponent<CraneJibControlSlider>()->temp03));
}

TEST_F(MachineryTest, SpriteSliderClampsEveryValueSetOnIt) {
    auto o = SceneObject::Create("Slider");
    auto s = o->AddComponent<SpriteSlider>();
    struct Case {
        float set, read;
    };
    // NaN fails every comparison, so a clamp made of plain comparisons can let it through; here it
    // has to read back as 0. Infinity ends at 1 like any other value that is too large.
    for (auto c : {Case{-0.5f, 0}, Case{1.5f, 1}, Case{0.25f, 0.25f}, Case{std::nanf(""), 0}, Case{INFINITY, 1}}) {
        SCOPED_TRACE(c.set);
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.read);
    }
}

// ---- direction commands ------------------------------------------------------------------------
TEST_F(MachineryTest, DirectionCommandsStopAtTheLimitsWithTheForcedComponents) {
    struct Case {
        int dir;
        float jibEnd, shovelEnd;
    };
    for (auto c : {Case{1, 10, 100}, Case{-1, -20, 40}}) {
        SCOPED_TRACE(c.dir);
        auto jib = Jib(-20, 10, 0);
        // Replaces the angles set by the builder with a y and z that the command must force to 0.
        // The shovel below gets x 5 and y 80 for the same reason, to be forced to 0 and 90.
        jib->transform().SetLocalEulerAngles({0, 15, 25});
        auto shovel = Shovel(40, 100, 70);
        shovel->transform().SetLocalEulerAngles({5, 80, 70});
        jib->speed = 30;
        shovel->speed = 30;
        jib->dir = shovel->dir = c.dir;
        jib->isActive = shovel->isActive = true;
        // The baseline is taken after one active frame, so the next difference is one plain step:
        // 30 degrees a second over a sixtieth of a second is 0.5 degrees, with the sign of dir.
        StepFrames(1, kDt);
        const float x0 = JibX(*jib), z0 = ShovelZ(*shovel);
        StepFrames(1, kDt);
        EXPECT_NEAR(JibX(*jib) - x0, 0.5f * c.dir, 1e-3f) << "speed x dir degrees per second";
        EXPECT_NEAR(ShovelZ(*shovel) - z0, 0.5f * c.dir, 1e-3f);
        EXPECT_NEAR(jib->transform().localEulerAngles().y, 0, 1e-3f);
        EXPECT_NEAR(jib->transform().localEulerAngles().z, 0, 1e-3f);
        EXPECT_NEAR(shovel->transform().localEulerAngles().x, 0, 1e-3f);
        EXPECT_NEAR(shovel->transform().localEulerAngles().y, 90, 1e-3f);
        // Three seconds at 30 degrees a second allow 90 degrees, while the farthest limit is 30
        // away, so both parts spend most of this time held at their limits.
        StepSeconds(3, kDt);
        EXPECT_NEAR(JibX(*jib), c.jibEnd, 1e-3f);
        EXPECT_NEAR(ShovelZ(*shovel), c.shovelEnd, 1e-3f);
        Destroy(&jib->gameObject());
        Destroy(&shovel->gameObject());
        StepFrames(1, kDt);
    }
}

TEST_F(MachineryTest, InactiveCommandLeavesTheAngle) {
    auto jib = Jib(-20, 10, 5);
    // Only the direction is set; isActive stays at its default, and without it the command must
    // not turn the jib although there is room up to 10.
    jib->dir = 1;
    StepSeconds(1, kDt);
    EXPECT_NEAR(JibX(*jib), 5, 1e-3f);
}

// ---- shafts ------------------------------------------------------------------------------------
TEST_F(MachineryTest, ShaftTwoTurnsByMinusPointSixOfTheTiltAndOnlyWhenItChanges) {
    auto shovel = Shovel(40, 100, 100);
    auto shaft2 = SceneObject::Create("Shaft2");
    // The x of 10 has to survive while the tilt is unchanged. The y and z of 5 are there to show
    // that these two are set to 0 even then.
    shaft2->transform().SetLocalEulerAngles({10, 5, 5});
    auto anchor = SceneObject::Create("Anchor");
    anchor->transform().SetPosition({1, 2, 3});
    auto aim = SceneObject::Create("Aim");
    // Five metres from the anchor along +z, so shaft 1, placed on the anchor and aimed here, must
    // face straight forward.
    aim->transform().SetPosition({1, 2, 8});
    auto shaft1 = SceneObject::Create("Shaft1");
    shovel->connectingShaft_2 = Ref<Transform>(&shaft2->transform());
    shovel->connectingShaft_1 = Ref<Transform>(&shaft1->transform());
    shovel->connectingShaft_1_Pos = Ref<Transform>(&anchor->transform());
    shovel->connectingShaft_1_lookat = Ref<Transform>(&aim->transform());
    shovel->speed = 30;
    shovel->dir = 1;  // at the maximum already: the tilt stays
    shovel->isActive = true;
    StepFrames(3, kDt);
    EXPECT_NEAR(shaft2->transform().localEulerAngles().x, 10, 1e-3f);
    EXPECT_NEAR(shaft2->transform().localEulerAngles().y, 0, 1e-3f) << "still forced";
    EXPECT_NEAR(shaft2->transform().localEulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(shaft1->transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(Vector3::Angle(shaft1->transform().forward(), Vector3::forward()), 0, 0.05f);

    shovel->dir = -1;  // 0.5 degrees down a frame
    // Ten frames of 0.5 degrees lower the shovel from 100 to 95. Shaft 2 turns the opposite way by
    // 0.6 of that: 10 + 5 * 0.6 = 13.
    StepFrames(10, kDt);
    EXPECT_NEAR(ShovelZ(*shovel), 95, 1e-3f);
    EXPECT_NEAR(shaft2->transform().localEulerAngles().x, 10 + 5 * 0.6f, 1e-2f);

    // The slider moves the shafts in the same way.
    shovel->isActive = false;
    auto ss = Slider<ShovelsControlSlider>("ShovelSlider");
    // The slider's command starts from 0, so this frame throws the shovel from 95 to about 0.58.
    // The baseline is read after that jump, and the next frame is then an ordinary step of about
    // 0.58 degrees that turns shaft 2 back by about 0.35.
    StepFrames(1, kDt);
    const float z0 = ShovelZ(*shovel), x0 = shaft2->transform().localEulerAngles().x;
    StepFrames(1, kDt);
    const float z1 = ShovelZ(*shovel);
    EXPECT_NE(z0, z1);
    EXPECT_NEAR(shaft2->transform().localEulerAngles().x, x0 - 0.6f * (z1 - z0), 1e-2f);
}

// ---- commanders --------------------------------------------------------------------------------
TEST_F(MachineryTest, ControllerLoaderDrivesTheJibWithRAndFAndTheShovelWithTAndG) {
    auto jib = Jib(-45, 6.3f);
    auto shovel = Shovel(40, 100, 70);
    auto c = SceneObject::Create("Keys")->AddComponent<ControllerLoader>();
    c->craneJib = jib;
    c->shovels = shovel;
    auto& in = InputSystem::Get();
    struct Case {
        KeyCode key;
        bool jibPart;
        int dir;
    };
    // Up and in are -1, down and out are 1, because both angles fall as the jib rises and the
    // shovel curls in. jibPart says which part the key must drive; the other one must stay
    // inactive.
    for (auto k : {Case{KeyCode::R, true, -1}, Case{KeyCode::F, true, 1}, Case{KeyCode::T, false, -1},
                   Case{KeyCode::G, false, 1}}) {
        SCOPED_TRACE(static_cast<int>(k.key));
        in.PressKey(k.key);
        StepFrames(1, kDt);
        EXPECT_EQ(k.jibPart ? jib->dir : shovel->dir, k.dir);
        EXPECT_TRUE(k.jibPart ? jib->isActive : shovel->isActive);
        EXPECT_FALSE(k.jibPart ? shovel->isActive : jib->isActive) << "the other part stays";
        // The release needs a frame of its own to clear the direction and the active flag. The
        // next round relies on that, since it expects the part it does not drive to be inactive.
        in.ReleaseKey(k.key);
        StepFrames(1, kDt);
        EXPECT_EQ(k.jibPart ? jib->dir : shovel->dir, 0);
        EXPECT_FALSE(k.jibPart ? jib->isActive : shovel->isActive);
    }
}

TEST_F(MachineryTest, TestMoveCarSwapsTheKeysAndBlocksThemWhileAFlagIsSet) {
    auto jib = Jib(-45, 6.3f);
    auto shovel = Shovel(40, 100, 70);
    // No key gives a direction of 5, so the -1 read after the first frame must have been written
    // by the driver.
    jib->dir = shovel->dir = 5;
    auto t = SceneObject::Create("Driver")->AddComponent<TestMoveCar>();
    t->craneJib = jib;
    t->shovels = shovel;
    ExpectLogLine("TestMoveCar: no carTarget");
    StepFrames(1, kDt);
    EXPECT_EQ(jib->dir, -1) << "first frame";
    EXPECT_EQ(shovel->dir, -1);
    auto& in = InputSystem::Get();
    // With the keys on, F would set the shovel's direction to 1, so an unchanged -1 shows that the
    // key was ignored.
    in.PressKey(KeyCode::F);
    StepFrames(1, kDt);
    EXPECT_EQ(shovel->dir, -1) << "isCollectRubish starts set: the keys are off";
    in.ReleaseKey(KeyCode::F);
    // Lets the release go through while the keys are still blocked, so the rounds below start with
    // no key down.
    StepFrames(1, kDt);
    t->isCollectRubish = false;
    struct Case {
        KeyCode key;
        bool jibPart;
        int dir;
    };
    // Swapped against ControllerLoader: R and F steer the shovel here, T and G the jib, with the
    // same signs.
    for (auto k : {Case{KeyCode::R, false, -1}, Case{KeyCode::F, false, 1}, Case{KeyCode::T, true, -1},
                   Case{KeyCode::G, true, 1}}) {
        SCOPED_TRACE(static_cast<int>(k.key));
        in.PressKey(k.key);
        StepFrames(1, kDt);
        EXPECT_EQ(k.jibPart ? jib->dir : shovel->dir, k.dir);
        EXPECT_FALSE(k.jibPart ? jib->isActive : shovel->isActive) << "the test driver sets directions only";
        in.ReleaseKey(k.key);
        StepFrames(1, kDt);
        EXPECT_EQ(k.jibPart ? jib->dir : shovel->dir, 0);
    }
    // P works as a command of its own: it raises the jib and makes it active, gives the shovel its
    // outward direction without making it active, and sets isOutRubish, which outlasts the key.
    in.PressKey(KeyCode::P);
    StepFrames(1, kDt);
    EXPECT_EQ(jib->dir, -1);
    EXPECT_TRUE(jib->isActive);
    EXPECT_EQ(shovel->dir, 1);
    EXPECT_FALSE(shovel->isActive);
    EXPECT_TRUE(t->isOutRubish);
    in.ReleaseKey(KeyCode::P);
    StepFrames(1, kDt);
    // G would turn the jib's direction to 1, so the -1 left by P shows the block.
    in.PressKey(KeyCode::G);
    StepFrames(1, kDt);
    EXPECT_EQ(jib->dir, -1) << "isOutRubish now blocks the keys";
}

TEST_F(MachineryTest, CollectActivatesBothAndOutOnlySetsTheShovelsDirection) {
    auto jib = Jib(-45, 6.3f);
    auto shovel = Shovel(40, 100, 70);
    auto c = SceneObject::Create("Commands")->AddComponent<CollectOrOutRubbish>();
    c->craneJib = jib;
    c->shovels = shovel;
    // Set by hand so that the first frame has something to clear. The commands are called after
    // that frame, or their own flags would be wiped too.
    c->isCollectRubish = c->isOutRubish = true;
    ExpectLogLine("to switch to \"Camera1\"");  // no in-level screen here
    StepFrames(1, kDt);
    EXPECT_FALSE(c->isCollectRubish) << "cleared on the first frame";
    EXPECT_FALSE(c->isOutRubish);
    c->OutRubish();
    EXPECT_EQ(jib->dir, -1);
    EXPECT_TRUE(jib->isActive);
    // A part turns by speed times dir, so 2 asks for twice the usual rate once the shovel is
    // active.
    EXPECT_EQ(shovel->dir, 2);
    EXPECT_FALSE(shovel->isActive) << "kept: tipping out does not start the shovel";
    EXPECT_TRUE(c->isOutRubish);
    // Called straight after OutRubish with nothing reset: the shovel's direction goes from 2 to -1
    // and this time the shovel is made active, while the jib stays active.
    c->CollectRubish();
    EXPECT_EQ(shovel->dir, -1);
    EXPECT_TRUE(shovel->isActive);
    EXPECT_TRUE(jib->isActive);
}

// ---- linkages and small parts ------------------------------------------------------------------
TEST_F(MachineryTest, HoseStretchesBetweenItsEndsByTheFirstDistance) {
    auto hose = SceneObject::Create("Hose");
    auto end = SceneObject::Create("HoseEnd");
    end->transform().SetPosition({0, 0, 2});
    auto anchor = SceneObject::Create("HoseAnchor");
    anchor->transform().SetPosition({0, 0, 2});
    auto p = hose->AddComponent<Pipeline01>();
    p->petroleumPipeline = end;
    p->petroleumPipelinePos = anchor;
    // The first frame records the distance between the hose and its end, 2 here, as the length
    // that counts as scale 1.
    StepFrames(1, kDt);
    EXPECT_EQ(p->restDistance(), 2);
    EXPECT_NEAR(hose->transform().localScale().z, 1, 1e-5f);
    // The end follows this anchor. From the hose at the origin the new distance is sqrt(3 * 3 + 2
    // * 2) = 3.61, and divided by the rest length of 2 it gives a z scale of about 1.80.
    anchor->transform().SetPosition({0, 3, 2});
    StepFrames(1, kDt);  // the stretch is measured after the end has moved
    EXPECT_EQ(end->transform().position(), Vector3(0, 3, 2));
    const Vector3 s = hose->transform().localScale();
    EXPECT_EQ(s.x, 1);
    EXPECT_EQ(s.y, -1);
    EXPECT_NEAR(s.z, std::sqrt(13.0f) / 2, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(hose->transform().forward(), Vector3::forward()), 0, 0.05f)
        << "it aimed at its end before the end moved";
    // Nothing moves in this frame, so the aim, which ran before the end moved in the last one,
    // catches up.
    StepFrames(1, kDt);
    const Vector3 toEnd = (end->transform().position() - hose->transform().position()).normalized();
    EXPECT_NEAR(Vector3::Angle(hose->transform().forward(), toEnd), 0, 0.05f) << "and then where the end went";
    EXPECT_NEAR(Signed180(end->transform().localEulerAngles().z), 0, 1e-3f);
}

TEST_F(MachineryTest, HoseStartingOnItsEndSaysSoAndKeepsItsScale) {
    ExpectLogLine("no length to stretch");
    auto hose = SceneObject::Create("Hose");
    auto end = SceneObject::Create("HoseEnd");
    // Hose and end both stand at the origin, so the rest length is 0 and cannot serve as a
    // divisor. The scale must stay untouched on all three axes, including the y that a stretching
    // hose sets to -1.
    hose->AddComponent<Pipeline01>()->petroleumPipeline = end;
    StepFrames(3, kDt);
    EXPECT_EQ(hose->transform().localScale(), Vector3::one());
}

TEST_F(MachineryTest, LinkagesCopyTheirReferencesEveryFrame) {
    auto make = [](const char* name, Vector3 at) {
        auto o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        return o;
    };
    // This anchor and the rod's differ only in z, by 4, so each aim between them lies exactly
    // along the z axis and can be compared with forward or back.
    auto anchor = make("Anchor", {1, 1, 0});
    auto arm1 = make("Arm1", {0, 0, 0});
    arm1->AddComponent<HydraulicArm_1>()->hydraulicArm_1Pos = Ref<Transform>(&anchor->transform());
    auto jib = make("Jib", {0, 0, 0});
    // Arm2 has to take over this tilt; -30 reads back as 330, which is the number checked below.
    jib->transform().SetLocalEulerAngles({-30, 0, 0});
    auto arm2 = make("Arm2", {5, 0, 0});
    arm2->AddComponent<HydraulicArm_2>()->craneJib = Ref<Transform>(&jib->transform());
    auto rodAnchor = make("RodAnchor", {1, 1, 4});
    auto rod = make("Rod", {0, 0, 0});
    auto ts1 = rod->AddComponent<TelescopicShaft_1>();
    ts1->hydraulicArm_1 = Ref<Transform>(&arm1->transform());
    ts1->telescopicShaft_1Pos = Ref<Transform>(&rodAnchor->transform());
    auto ram = make("Ram", {0, 0, 0});
    auto ts2 = ram->AddComponent<TelescopicShaft_2>();
    ts2->postion = Ref<Transform>(&anchor->transform());
    ts2->lookatTarget = Ref<Transform>(&rodAnchor->transform());
    ts2->offset = {90, 0, 0};
    auto pin = make("Pin", {0, 0, 0});
    auto pins = make("Pins", {0, 0, 0})->AddComponent<ConnectingShaft_2>();
    pins->aa = pin;
    pins->bb = rodAnchor;
    // The rod aims at arm1, which is itself being moved to its anchor. Over several frames the
    // links settle, so the checks do not depend on which component runs first in a frame.
    StepFrames(3, kDt);
    EXPECT_EQ(arm1->transform().position(), Vector3(1, 1, 0));
    EXPECT_NEAR(arm2->transform().localEulerAngles().x, 330, 1e-3f);
    EXPECT_EQ(rod->transform().position(), Vector3(1, 1, 4));
    // The rod and the cylinder face each other along z.
    EXPECT_NEAR(Vector3::Angle(rod->transform().forward(), Vector3::back()), 0, 0.05f);
    EXPECT_NEAR(Vector3::Angle(arm1->transform().forward(), Vector3::forward()), 0, 0.05f);
    // Aimed along +z, then a quarter turn about its own x: its up lies along the aim.
    EXPECT_EQ(ram->transform().position(), Vector3(1, 1, 0));
    EXPECT_NEAR(Vector3::Angle(ram->transform().up(), Vector3::forward()), 0, 0.05f);
    EXPECT_EQ(pin->transform().position(), Vector3(1, 1, 4));
}

TEST_F(MachineryTest, AutoLanBouncesAtItsEndsOneFrameLate) {
    auto o = SceneObject::Create("Beacon");
    auto a = o->AddComponent<AutoLan>();
    // The first frame picks a random start angle, so the test's own angle has to be set after it.
    StepFrames(1, kDt);
    a->angle = 299;
    a->dir = 1;
    a->speed = 60;  // one degree a frame
    // Each frame first shows the angle and then steps it. This one shows 299 and steps to 300, the
    // next shows 300 and steps to 301, and the third shows 301, turns round, sets the angle back
    // to 300 and steps to 299.
    StepFrames(1, kDt);
    EXPECT_NEAR(a->angle, 300, 1e-3f);
    StepFrames(1, kDt);
    EXPECT_NEAR(a->angle, 301, 1e-3f) << "past 300 before the bounce";
    EXPECT_NEAR(o->transform().localEulerAngles().y, 300, 1e-3f);
    StepFrames(1, kDt);
    EXPECT_NEAR(o->transform().localEulerAngles().y, 301, 1e-3f) << "the frame shows the angle, then bounces";
    EXPECT_EQ(a->dir, -1);
    EXPECT_NEAR(a->angle, 299, 1e-3f) << "set back to 300 and stepped down";
    float lowest = 360;
    // Going down from 299 at a degree a frame, 219 is shown on the 81st frame. The remaining
    // frames climb again without reaching the upper end, so the direction is 1 when the loop
    // stops.
    for (int i = 0; i < 120; ++i) {
        StepFrames(1, kDt);
        lowest = std::min(lowest, o->transform().localEulerAngles().y);
    }
    EXPECT_NEAR(lowest, 219, 1e-2f) << "down to 220, one step past";
    EXPECT_EQ(a->dir, 1);
    EXPECT_NEAR(o->transform().localEulerAngles().x, 0, 1e-3f);
}

TEST_F(MachineryTest, AutoLanStartsAtAWholeDegreeFrom220To299) {
    // Fixed seeds make the random starts repeatable from run to run.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Random::InitState(seed);
        auto a = SceneObject::Create("Beacon")->AddComponent<AutoLan>();
        // With no speed the first frame's step adds nothing, so the angle read below is the start
        // itself.
        a->speed = 0;
        StepFrames(1, kDt);
        EXPECT_GE(a->angle, 220);
        EXPECT_LE(a->angle, 299);
        EXPECT_EQ(a->angle, std::floor(a->angle));
    }
}

TEST_F(MachineryTest, ScrollingTextureStepsPerFrameAndWrapsAtOne) {
    struct Case {
        float speed;
        std::vector<float> offsets;
    };
    // A step that brings the offset to 1 or more sets it to 0 and drops the remainder: 0.9 + 0.3
    // gives 0, not 0.2. With a speed of 1 every step wraps at once, so the texture stands still.
    // The speed is added per frame, not per second.
    for (const auto& c : {Case{1, {0, 0, 0, 0}}, Case{0.3f, {0.3f, 0.6f, 0.9f, 0, 0.3f}}}) {
        SCOPED_TRACE(c.speed);
        auto o = SceneObject::Create("Truck");
        auto mr = o->AddComponent<MeshRenderer>();
        // A start offset that must not survive: the first y is 0.3 rather than 0.8, and x is
        // written as 0.
        mr->material.mainTextureOffset = {0.5f, 0.5f};
        auto t = o->AddComponent<Test_truck>();
        t->aa = mr;
        t->speed = c.speed;
        for (float want : c.offsets) {
            StepFrames(1, kDt);
            EXPECT_NEAR(mr->material.mainTextureOffset.y, want, 1e-5f);
            EXPECT_EQ(mr->material.mainTextureOffset.x, 0);
        }
        Destroy(o.get());
        StepFrames(1, kDt);
    }
}

TEST_F(MachineryTest, PressedPoseMovesStraightAtItsRateAndBack) {
    auto o = SceneObject::Create("Button3D");
    auto b = o->AddComponent<ButtonDownControl>();
    b->btnDownRotation = {20, 0, 0};
    b->downRotationSpeed = 10;
    b->UpRotationSpeed = 40;
    b->buttonDownFlag = true;
    // One second at 10 degrees a second gives half of the 20-degree pose. The tolerance of 0.2
    // leaves room for one frame more or less, about 0.17 degrees.
    StepSeconds(1, kDt);
    EXPECT_NEAR(b->currentRotation.x, 10, 0.2f);
    // Three seconds would allow 30 degrees in all, so the pose must have stopped at 20.
    StepSeconds(2, kDt);
    EXPECT_NEAR(b->currentRotation.x, 20, 1e-4f);
    EXPECT_EQ(o->transform().localRotation(), Quaternion::Euler(20, 0, 0));
    b->buttonDownFlag = false;
    // The way back has its own rate: a quarter of a second at 40 degrees a second takes off 10. A
    // frame is now worth about 0.67 degrees, hence the wider tolerance.
    StepSeconds(0.25f, kDt);
    EXPECT_NEAR(b->currentRotation.x, 10, 0.7f);
    // Allows 20 degrees for the 10 that are left, so the pose must land on zero exactly and not
    // swing past it.
    StepSeconds(0.5f, kDt);
    EXPECT_EQ(b->currentRotation, Vector3::zero());
}

TEST_F(MachineryTest, HoldingAHudItemSuspendsTheCameraOrbitUntilRelease) {
    auto o = SceneObject::Create("Thumb");
    auto item = o->AddComponent<UIItem>();
    auto tool = o->AddComponent<UIItemTool01>();
    auto gm = MyGameManager::GetInstance();
    // No frame has run yet, so the tool finds the item while it is being added; the UIItem
    // therefore has to be on the object first.
    EXPECT_EQ(tool->uiItem, item);
    // The flag works in reverse of the touch: it is false while a finger holds the item and true
    // again after the release.
    item->PointerDown(0, {1, 1}, {});
    EXPECT_FALSE(gm->SliderTouchIsActive);
    item->PointerHeld({500, 500}, false);  // slid off: still held
    EXPECT_FALSE(gm->SliderTouchIsActive);
    // The finger is lifted away from the item, and that must still end the hold, or the orbit
    // would stay suspended.
    item->PointerLifted(false);
    EXPECT_TRUE(gm->SliderTouchIsActive);
    // The flag is true from the release above, so a press that leaves it true shows that the
    // disabled tool did not react.
    tool->SetEnabled(false);
    item->PointerDown(0, {1, 1}, {});
    EXPECT_TRUE(gm->SliderTouchIsActive) << "disabled, it no longer listens";
}

}  // namespace
